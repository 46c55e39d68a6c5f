#pragma once
// Tests write expected amounts as plain literals (95, 2.5, 56.1). A literal
// stands for the decimal it is written as, so an amount equals it only when
// it is exactly that decimal: 56.1 matches 56.1 and never 56.099999999999994.

#include "net/money.h"

namespace orv::net {

inline bool operator==(money a, double expected) { return a == money::from_double(expected); }
inline std::partial_ordering operator<=>(money a, double expected) { return a <=> money::from_double(expected); }

}  // namespace orv::net
