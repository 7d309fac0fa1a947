/*
 * Tests a value against an entry's rules, stopping at the first that fails.
 */
#include "framework/ui/FeedbackDescriptors.h"

namespace TarvelFramework {

bool CongratsInfo::MatchConditional(int value) const {
    for (const auto& c : m_Condionals)
        if (!c.Match(value)) return false;
    return true;
}

}  // namespace TarvelFramework
