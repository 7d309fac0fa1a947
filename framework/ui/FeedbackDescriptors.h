#pragma once

#include <string>
#include <vector>

#include "framework/ui/Conditional.h"

namespace TarvelFramework {

/// One congratulation: a localisation term, the sound played with it, and the rules that must all hold.
struct CongratsInfo {
    std::string m_Text;
    std::string m_AudioID;
    std::vector<ConditionalItem> m_Condionals;

    /// Every rule holds for `value` (an empty list always matches).
    bool MatchConditional(int value) const;
};

/// The congratulation table, in authored order; the first entry that matches is shown.
struct FeedbackDescriptors {
    std::vector<CongratsInfo> m_CongratsInfo;
};

/// A source of a value for the congratulation table.
class IPointsFeedback {
public:
    virtual ~IPointsFeedback() = default;
    virtual int GetValue() = 0;
};

}  // namespace TarvelFramework
