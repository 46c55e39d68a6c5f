#pragma once
// The pieces every table that follows a server over a socket shares: the
// chip stack that draws a stake and the bounded readers of the server's lists
// of whole numbers.
//
// Header only: the stand-in counts out and reads the same way as the client.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <boost/json.hpp>

#include "net/money.h"
#include "net/wire_value.h"

namespace orv::games::table_kit {

inline constexpr std::size_t kNoCap = std::numeric_limits<std::size_t>::max();

// The chips that draw a stake, bottom chip first: greedily from the largest of
// `chips` (given smallest first) down, no more than `most` of them. A stake of
// 0 or below, or one that is not a number, draws none; a rest below the
// smallest chip is drawn by none.
template <std::size_t N>
std::vector<double> chip_stack(net::money stake, const std::array<int, N>& chips, std::size_t most = kNoCap) {
  std::vector<double> out;
  if (!(stake > 0)) return out;
  std::int64_t rest = stake.units();
  for (auto it = chips.rbegin(); it != chips.rend() && out.size() < most; ++it) {
    const std::int64_t unit = static_cast<std::int64_t>(*it) * net::money::kScale;
    for (std::int64_t k = rest / unit; k > 0 && out.size() < most; --k) out.push_back(*it);
    rest %= unit;
  }
  return out;
}

// A whole number from `low` to `high`; nothing for any other value.
inline std::optional<int> whole_in(const boost::json::value* v, int low, int high) {
  const double n = net::to_number(v);
  if (!std::isfinite(n) || n != std::trunc(n) || n < low || n > high) return std::nullopt;
  return static_cast<int>(n);
}

// A list of exactly `size` whole numbers (any number of them when `size` is
// 0), each from `low` to `high`; nothing unless the list is exactly that.
inline std::optional<std::vector<double>> whole_list(const boost::json::value* v, std::size_t size, int low,
                                                     int high) {
  if (!v || !v->is_array()) return std::nullopt;
  const auto& a = v->get_array();
  if (size != 0 && a.size() != size) return std::nullopt;
  std::vector<double> out;
  out.reserve(a.size());
  for (const auto& e : a) {
    auto n = whole_in(&e, low, high);
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

}  // namespace orv::games::table_kit
