/*
 * Passes one switch's click handler and picture on to its controls; neither method changes isOn,
 * which is left to the caller.
 */
#include "framework/ui/SoundConfiguration.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace TarvelFramework {

void SoundConfiguration::AddListener(std::function<void()> action) {
    if (m_Button) m_Button->onClick.AddListener(std::move(action));
}

void SoundConfiguration::ChangeImage(bool enable) {
    if (m_Image) m_Image->SetSprite(enable ? m_OnImage : m_OffImage);
}

}  // namespace TarvelFramework
