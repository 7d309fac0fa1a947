#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace TarvelFramework {

/// The level-completed screen's control: the next-level button.
class LevelCompletedUI : public engine::Component {
public:
    engine::Ref<engine::Button> m_NextLevelButton;

    void Start() override;
    /// Raises the level, saves, maybe an interstitial, OnNextLevelCallback for the listeners, then playing.
    void NextLevel();
};

}  // namespace TarvelFramework
