#pragma once

namespace TarvelFramework {

/// How a congratulation rule compares the value it is given with its own.
enum class Conditional { GREATER_THAN = 0, GREATER_THAN_OR_EQUAL = 1, LESS_THAN = 2, LESS_THAN_OR_EQUAL = 3, EQUAL = 4 };

/// One comparison of a congratulation rule: `Match(i)` is "i <m_Conditional> value".
struct ConditionalItem {
    Conditional m_Conditional = Conditional::GREATER_THAN;
    int value = 0;

    bool Match(int i) const;
};

}  // namespace TarvelFramework
