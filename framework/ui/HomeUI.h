#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace TarvelFramework {

/// The home screen's controls: the play button starts playing; each time the screen shows, the current
/// score goes back to 0.
class HomeUI : public engine::Component {
public:
    engine::Ref<engine::Button> m_PlayButton;

    void Start() override;
    void OnEnable() override;
    /// Changes to the playing state.
    void Play();
};

}  // namespace TarvelFramework
