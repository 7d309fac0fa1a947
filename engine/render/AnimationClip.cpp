/*
 * Builds keyframed clips and samples their curves. The builder calls all end in Curve or Event,
 * which sort by time and stretch the clip length to the latest key or event. Evaluate relies on
 * that sorting for its binary search.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
// Maps linear progress through a segment to eased progress. Step returns 0, which holds the left
// key's value until the next key is reached.
float Shape(KeyEase ease, float t) {
    switch (ease) {
        case KeyEase::Linear: return t;
        case KeyEase::EaseIn: return t * t;
        case KeyEase::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case KeyEase::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case KeyEase::Step: return 0.0f;
    }
    return t;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two early returns guarantee that it exists and
    // has a predecessor. With keys (0, 1), (0.3, 1.2), (0.6, 1) and time 0.45, b is the last key,
    // a the middle one, t is 0.5 and a linear segment gives 1.1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    // The left key's ease shapes the segment; the last key's ease has no effect.
    return a.value + (b.value - a.value) * Shape(a.ease, t);
}

// Keys may come in any order. An empty list is still stored as a curve, which evaluates to 0 and
// adds no length.
AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) m_Length = std::max(m_Length, keys.back().time);
    m_Curves.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

// Splits each point into two curves with the same times and ease, so x and y move in step.
AnimationClip& AnimationClip::Position(const std::string& path, const std::vector<std::pair<float, Vector2>>& keys,
                                       KeyEase ease) {
    std::vector<Keyframe> x, y;
    for (const auto& [t, p] : keys) {
        x.push_back({t, p.x, ease});
        y.push_back({t, p.y, ease});
    }
    Curve(path, AnimatedProperty::PositionX, std::move(x));
    return Curve(path, AnimatedProperty::PositionY, std::move(y));
}

AnimationClip& AnimationClip::Colour(const std::string& path, const std::vector<std::pair<float, Color>>& keys,
                                     KeyEase ease) {
    std::vector<Keyframe> r, g, b, a;
    for (const auto& [t, c] : keys) {
        r.push_back({t, c.r, ease});
        g.push_back({t, c.g, ease});
        b.push_back({t, c.b, ease});
        a.push_back({t, c.a, ease});
    }
    Curve(path, AnimatedProperty::ColorR, std::move(r));
    Curve(path, AnimatedProperty::ColorG, std::move(g));
    Curve(path, AnimatedProperty::ColorB, std::move(b));
    return Curve(path, AnimatedProperty::ColorA, std::move(a));
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
    m_Events.push_back({time, std::move(name)});
    std::sort(m_Events.begin(), m_Events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // An event after the last key lengthens the clip, which also delays its end or loop point.
    m_Length = std::max(m_Length, time);
    return *this;
}

}  // namespace engine
