#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <functional>

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace TarvelFramework {

/// One sound switch of the settings screen: its button, the image that shows its state and the two
/// pictures. Any of the controls may be empty; what is missing is skipped.
struct SoundConfiguration {
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::UiImage> m_Image;
    engine::Sprite m_OffImage;
    engine::Sprite m_OnImage;
    bool isOn = true;

    /// A click on the button calls `action`.
    void AddListener(std::function<void()> action);
    /// The image shows the on picture when `enable` is true, the off picture otherwise.
    void ChangeImage(bool enable);
};

}  // namespace TarvelFramework
