#pragma once

#include "engine/core/Component.h"
#include "framework/ui/RateAppDescriptor.h"

#include <memory>

namespace TarvelFramework {

/// Asks the player to rate the app at a level completion, once enough real running time has passed: the
/// first prompt after m_TimeToRateInMinutes, each later one after as many minutes again, never once rated.
class RateAppController : public engine::Component {
public:
    static constexpr const char* RATE_POPUP = "RATE_APP";

    std::shared_ptr<RateAppDescriptor> m_RateAppDescriptor;
    /// How many prompts' worth of running time must have passed before the next prompt (this run only).
    int m_TimerMultiplier = 1;

    /// Shows the "RATE_APP" popup when it is due. Called each time the level completed screen is shown.
    void ShowRatePopup();
};

}  // namespace TarvelFramework
