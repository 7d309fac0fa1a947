/*
 * Compares a number with a rule's own, the given number on the left: LESS_THAN with value 3
 * accepts 2 and refuses 3.
 */
#include "framework/ui/Conditional.h"

namespace TarvelFramework {

bool ConditionalItem::Match(int i) const {
    switch (m_Conditional) {
        case Conditional::GREATER_THAN: return i > value;
        case Conditional::GREATER_THAN_OR_EQUAL: return i >= value;
        case Conditional::LESS_THAN: return i < value;
        case Conditional::LESS_THAN_OR_EQUAL: return i <= value;
        case Conditional::EQUAL: return i == value;
    }
    // Reached only by a value outside the five enumerators, which matches nothing.
    return false;
}

}  // namespace TarvelFramework
