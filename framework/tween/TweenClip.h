#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class ContentReader;
class RectTransform;
class Transform;
class UiImage;
}  // namespace engine

namespace Corlen::Tween {

/// Which property a transform clip animates.
enum class TransformType : int {
    position = 0,
    rotation = 1,
    scale = 2,
    shake = 3,
};

/// A settings asset describing one animation of one property: its timing, ease and looping. Durations and
/// delays are seconds, divided by `speed`, which must be greater than 0: a clip with any other speed is
/// refused (nothing is played from it, and an error names the clip once).
class TweenClip {
public:
    virtual ~TweenClip() = default;

    /// Named in messages.
    std::string name = "TweenClip";

    engine::Ease ease = engine::Ease::Linear;
    float duration = 1.0f;
    float delay = 0.0f;
    float speed = 1.0f;
    bool isLoop = false;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    /// With setFrom: put the target on the start value at once instead of when the tween starts.
    bool setFromImmediately = false;
    /// Start from the clip's start value; otherwise from whatever value the target has when it starts.
    bool setFrom = true;
    // Shakes.
    float strength = 100.0f;
    int vibration = 10;
    int randomness = 85;
    bool snapping = false;
    bool fadeOut = false;

    /// −1 (endless) when looping, else 0 (played once).
    int loops() const { return isLoop ? -1 : 0; }
    float length() const;
    float currentDuration() const;
    float currentDelay() const;

    /// Whether the clip may be played. A refused clip logs its error once.
    bool IsPlayable() const;
    /// What is wrong with the clip, or empty.
    std::string Problem() const;

    /// Reads the base fields of a clip from content (a speed of 0 or less is a problem there).
    void ReadBase(engine::ContentReader& reader);

private:
    mutable bool m_Reported = false;
};

/// Moves, turns, scales or shakes a transform. Vectors are local positions (on a UI rectangle, its anchored
/// position), Euler angles in degrees, or scale factors; a shake ignores them.
class TransformTweenClip : public TweenClip {
public:
    TransformType transformType = TransformType::scale;
    engine::Vector3 from{0, 0, 0};
    engine::Vector3 to{1, 1, 1};

    /// Starts the clip on the target, always from `from` to `to` (only the magnitude of speed counts);
    /// `delay` is added to the clip's own (a shake uses it alone). `callback` (may be empty) runs when the
    /// tween completes (a shake: when it starts).
    void Play(engine::Transform& target, std::function<void()> callback = {}, float delay = 0.0f) const;
    void Play(engine::RectTransform& target, std::function<void()> callback = {}, float delay = 0.0f) const;
    /// Kills every tween of the target without completing it.
    void Stop(engine::Transform& target) const;
    void Stop(engine::RectTransform& target) const;

    /// A clip from content: the base fields plus "transformType", "from" and "to" ([x, y, z]).
    static std::shared_ptr<TransformTweenClip> Read(engine::ContentReader& reader);

private:
    void PlayOn(engine::Transform& target, bool rect, std::function<void()> callback, float delay) const;
};

/// Tweens the colour of a UI image.
class ImageTweenClip : public TweenClip {
public:
    ImageTweenClip() = default;
    engine::Color from{0, 0, 0, 1};
    engine::Color to{1, 1, 1, 1};

    /// Sets the image to `from` at once and tweens it to `to` over the raw duration after the raw delay
    /// (speed and ease are not applied); `callback` runs when the tween starts. Returns the tween (empty
    /// for a refused clip).
    engine::Tweener<engine::Color> Play(engine::UiImage& image, std::function<void()> callback = {}) const;
    /// Kills every tween on the image without completing it.
    void Stop(engine::UiImage& image) const;
};

/// Tweens the alpha of a canvas group; only an animator plays it.
class CanvasGroupTweenClip : public TweenClip {
public:
    float from = 0.0f;
    float to = 1.0f;
};

}  // namespace Corlen::Tween
