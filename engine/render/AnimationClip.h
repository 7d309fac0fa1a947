#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// What a clip curve drives on its target object.
enum class AnimatedProperty : uint8_t {
    PositionX, PositionY,  // local position (world units, or the anchored position on a UI object)
    ScaleX, ScaleY,        // local scale
    Scale,                 // local scale x and y together
    RotationZ,             // local rotation about the view axis, degrees counter-clockwise
    ColorR, ColorG, ColorB, ColorA,  // colour of the target's IColorTarget (sprite renderer, UI graphic)
};

/// Shape of the segment from one key to the next.
enum class KeyEase : uint8_t { Linear, EaseIn, EaseOut, EaseInOut, Step };

struct Keyframe {
    float time = 0;  // seconds
    float value = 0;
    KeyEase ease = KeyEase::Linear;
};

/// One property of one object over time. `path` names the target below the animator's object
/// ("" is the animator's own object, "Icon" or "Body/Icon" a descendant).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;  // ascending times

    /// Value at `time`; before the first key the first value, after the last key the last value.
    float Evaluate(float time) const;
};

/// A named moment of a clip; the animator reports it to its listeners when playback passes it.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// A small keyframed animation: curves on the animator's object and its children, and events.
/// Build one with the chainable helpers:
///   AnimationClip("Pulse").Loop().Scale("", {{0, 1}, {0.3f, 1.2f}, {0.6f, 1}}).Alpha("Glow", {{0, 0}, {0.3f, 1}});
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const { return m_Name; }
    /// Seconds: the time of the last key or event.
    float length() const { return m_Length; }
    bool loop() const { return m_Loop; }
    const std::vector<AnimationCurve>& curves() const { return m_Curves; }
    const std::vector<AnimationEvent>& events() const { return m_Events; }

    AnimationClip& Loop(bool loop = true) {
        m_Loop = loop;
        return *this;
    }
    AnimationClip& Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& Scale(std::string path, std::vector<Keyframe> keys) {
        return Curve(std::move(path), AnimatedProperty::Scale, std::move(keys));
    }
    AnimationClip& RotationZ(std::string path, std::vector<Keyframe> keys) {
        return Curve(std::move(path), AnimatedProperty::RotationZ, std::move(keys));
    }
    AnimationClip& Alpha(std::string path, std::vector<Keyframe> keys) {
        return Curve(std::move(path), AnimatedProperty::ColorA, std::move(keys));
    }
    /// Position x and y curves from (time, position) keys.
    AnimationClip& Position(const std::string& path, const std::vector<std::pair<float, Vector2>>& keys,
                            KeyEase ease = KeyEase::Linear);
    /// Four colour curves from (time, colour) keys.
    AnimationClip& Colour(const std::string& path, const std::vector<std::pair<float, Color>>& keys,
                          KeyEase ease = KeyEase::Linear);
    AnimationClip& Event(float time, std::string name);

private:
    std::string m_Name;
    float m_Length = 0;
    bool m_Loop = false;
    std::vector<AnimationCurve> m_Curves;
    std::vector<AnimationEvent> m_Events;
};

}  // namespace engine
