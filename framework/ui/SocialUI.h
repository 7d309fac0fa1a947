#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace TarvelFramework {

/// The social buttons of the settings screen (social-network login, platform login, leaderboard). None of
/// the services exists: each button logs a not-implemented error and changes nothing.
class SocialUI : public engine::Component {
public:
    engine::Ref<engine::Button> m_FacebookButton;
    engine::Ref<engine::Button> m_GoogleButton;
    engine::Ref<engine::Button> m_RankingButton;

    void OpenRanking();
    void FacebookLogin();
    void GoogleLogin();

    void Start() override;
};

}  // namespace TarvelFramework
