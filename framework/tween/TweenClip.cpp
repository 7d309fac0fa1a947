/*
 * Works out a clip's timing, checks it, reads it from content and starts it directly on a target
 * without an animator. IsPlayable guards the Play methods, so a refused clip creates no tween and
 * its speed is never used as a divisor there. Read fills the shared fields through ReadBase before
 * the transform ones. PlayOn is the common route behind both transform Play overloads, whereas an
 * image clip builds its own tween with simpler rules.
 */
#include "framework/tween/TweenClip.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace Corlen::Tween {

namespace {
// The last member decides whether the lower bound itself is refused: 0 passes as a duration but
// not as a speed, which is a divisor.
const engine::ContentRange kNotNegative{0.0, std::nullopt, false};
const engine::ContentRange kAboveZero{0.0, std::nullopt, true};
const engine::ContentRange kDegrees{0.0, 180.0, false};
}  // namespace

// Covers the delay and one pass, not the loops: a duration of 2 and a delay of 1 at speed 2 give
// 1.5 seconds.
float TweenClip::length() const { return std::fabs((duration + delay) / speed); }
float TweenClip::currentDuration() const { return std::fabs(duration / speed); }
float TweenClip::currentDelay() const { return std::fabs(delay / speed); }

std::string TweenClip::Problem() const {
    // Written as a negated comparison so that NaN, for which any `>` is false, is refused along
    // with 0 and negative speeds.
    if (!(speed > 0.0f)) return "speed must be greater than 0 (it divides the duration and the delay)";
    return {};
}

bool TweenClip::IsPlayable() const {
    const std::string problem = Problem();
    if (problem.empty()) return true;
    if (!m_Reported) {
        // Mutable, so that this const check can set it. Nothing here clears it: a clip that is
        // corrected and then broken again is refused without a second message.
        m_Reported = true;
        engine::Log::Error("[TweenClip] " + name + ": " + problem + "; the clip is not played");
    }
    return false;
}

void TweenClip::ReadBase(engine::ContentReader& r) {
    r.Accept("kind");
    name = r.OptionalString("name", name);
    // A missing ease means Linear and a missing loopType means Yoyo, whatever the clip held
    // before; the other fields keep their current value when their key is missing.
    const std::string easeName = r.OptionalString("ease", "Linear");
    if (!engine::Easing::Parse(easeName, ease)) r.ProblemAt("ease", "is not a known ease: " + easeName);
    duration = r.OptionalFloat("duration", duration, kNotNegative);
    delay = r.OptionalFloat("delay", delay, kNotNegative);
    speed = r.OptionalFloat("speed", speed, kAboveZero);
    isLoop = r.OptionalBool("isLoop", isLoop);
    const std::string loopName = r.OptionalString("loopType", "Yoyo");
    if (!engine::ParseLoopType(loopName, loopType)) r.ProblemAt("loopType", "is not a known loop type: " + loopName);
    setFromImmediately = r.OptionalBool("setFromImmediately", setFromImmediately);
    setFrom = r.OptionalBool("setFrom", setFrom);
    strength = r.OptionalFloat("strength", strength);
    vibration = r.OptionalInt("vibration", vibration, kNotNegative);
    randomness = r.OptionalInt("randomness", randomness, kDegrees);
    snapping = r.OptionalBool("snapping", snapping);
    fadeOut = r.OptionalBool("fadeOut", fadeOut);
}

namespace {

engine::Vector3 ReadVector(engine::ContentReader& r, std::string_view key, engine::Vector3 fallback) {
    if (!r.Has(key)) return fallback;
    // Starts from the fallback, so an element that is missing or not a number keeps its default.
    // With a fallback of (1, 1, 1), [2, 3] gives (2, 3, 1) and a problem about the length.
    float v[3] = {fallback.x, fallback.y, fallback.z};
    size_t i = 0;
    r.Array(std::string(key), [&](engine::ContentReader& element) {
        if (i < 3 && element.json().is_number()) v[i] = element.json().get<float>();
        else element.Problem("must be a number");
        ++i;
    });
    if (i != 3) r.ProblemAt(key, "must hold three numbers");
    return {v[0], v[1], v[2]};
}

}  // namespace

std::shared_ptr<TransformTweenClip> TransformTweenClip::Read(engine::ContentReader& r) {
    auto clip = std::make_shared<TransformTweenClip>();
    clip->ReadBase(r);
    // The cast relies on the names standing in the order of the TransformType values: "scale" is
    // third and becomes 2. A new type needs the same position in both.
    clip->transformType = static_cast<TransformType>(
        r.Enum("transformType", {"position", "rotation", "scale", "shake"}, static_cast<int>(clip->transformType), true));
    clip->from = ReadVector(r, "from", clip->from);
    clip->to = ReadVector(r, "to", clip->to);
    r.WarnUnknownKeys();
    return clip;
}

void TransformTweenClip::Play(engine::Transform& target, std::function<void()> callback, float delayAdded) const {
    PlayOn(target, false, std::move(callback), delayAdded);
}

void TransformTweenClip::Play(engine::RectTransform& target, std::function<void()> callback, float delayAdded) const {
    PlayOn(target, true, std::move(callback), delayAdded);
}

void TransformTweenClip::PlayOn(engine::Transform& target, bool rect, std::function<void()> callback,
                                float delayAdded) const {
    if (!IsPlayable()) return;
    // Generic because an anchored position starts from a Vector2 and the other properties from a
    // Vector3. Moving `callback` out works because one call runs a single case.
    auto settle = [&](auto tween, auto start) {
        // The added delay is not scaled by speed: a clip delay of 1 at speed 2 plus 0.25 waits
        // 0.75 seconds.
        tween.SetDelay(currentDelay() + delayAdded).SetEase(ease).SetLoops(loops(), loopType);
        if (callback) tween.OnComplete(std::move(callback));
        if (setFrom) tween.SetFrom(start, setFromImmediately);
    };
    switch (transformType) {
        case TransformType::position:
            // The downcast below is unchecked and holds because only the RectTransform overload
            // passes `rect` as true.
            if (rect)
                settle(engine::Tweens::AnchoredPosition(static_cast<engine::RectTransform&>(target), {to.x, to.y},
                                                        currentDuration()),
                       engine::Vector2{from.x, from.y});
            else
                settle(engine::Tweens::LocalMove(target, to, currentDuration()), from);
            break;
        case TransformType::rotation:
            settle(engine::Tweens::LocalRotate(target, to, currentDuration(), engine::RotateMode::Shortest), from);
            break;
        case TransformType::scale: settle(engine::Tweens::Scale(target, to, currentDuration()), from); break;
        case TransformType::shake: {
            auto shake = engine::Tweens::ShakePosition(target, currentDuration(), strength, vibration,
                                                       static_cast<float>(randomness), snapping, fadeOut);
            shake.SetLoops(loops()).SetDelay(delayAdded);
            if (callback) shake.OnStart(std::move(callback));
            break;
        }
    }
}

void TransformTweenClip::Stop(engine::Transform& target) const { engine::Tweens::Kill(target); }
void TransformTweenClip::Stop(engine::RectTransform& target) const { engine::Tweens::Kill(target); }

engine::Tweener<engine::Color> ImageTweenClip::Play(engine::UiImage& image, std::function<void()> callback) const {
    // Speed plays no part in this tween's timing, yet a speed of 0 still refuses the clip.
    if (!IsPlayable()) return {};
    // Done whatever setFrom says, so the image already shows `from` during the delay.
    image.SetColor(from);
    auto tween = engine::Tweens::Color(image, to, duration);
    tween.SetLoops(loops()).SetDelay(delay);
    if (callback) tween.OnStart(std::move(callback));
    return tween;
}

void ImageTweenClip::Stop(engine::UiImage& image) const { engine::Tweens::Kill(image); }

}  // namespace Corlen::Tween
