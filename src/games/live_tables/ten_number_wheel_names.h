/*
 * Holds the names by which the wheel's code finds its screen objects, and builds those that carry
 * a value, so a lookup and the object it is meant for must spell the name alike.
 */
#pragma once
// The names the ten-number wheel's files share: its screen's buttons and
// positions, and the names its chips and pop-ups go by.

#include <string>

#include "net/money.h"
#include "net/number_text.h"

namespace orv::games::ten_number_wheel_names {

// The index is the number on the wheel, so entry 7 names the position for number 7.
inline constexpr const char* kPositionNames[10] = {
    "zbtproTimer_bet0", "zbtproTimer_bet1", "zbtproTimer_bet2", "zbtproTimer_bet3", "zbtproTimer_bet4",
    "zbtproTimer_bet5", "zbtproTimer_bet6", "zbtproTimer_bet7", "zbtproTimer_bet8", "zbtproTimer_bet9"};
inline constexpr const char* kOdd = "zbtproTimer_odd_btn";
inline constexpr const char* kEven = "zbtproTimer_even_btn";
inline constexpr const char* kDouble = "zbtproTimer_double_btn";
inline constexpr const char* kClear = "zbtproTimer_clear_btn";
inline constexpr const char* kPrevious = "zbtproTimer_previous_btn";
inline constexpr const char* kResult = "zbtpro_timer_inner_wheel_position";
inline constexpr const char* kInfo = "zorbit_infowindow";

inline std::string chip_name(double value) { return "zbtproTimer_coin_" + net::shortest_decimal(value); }
inline std::string chip_name(net::money value) { return "zbtproTimer_coin_" + net::shortest_decimal(value); }
// A bonus of 3 gives youwin_base3, the name build_you_win gives its third pop-up; bonuses run from
// 1 to 5.
inline std::string popup_name(int bonus) { return "youwin_base" + std::to_string(bonus); }
inline std::string plain(double v) { return net::shortest_decimal(v); }
inline std::string plain(net::money v) { return net::shortest_decimal(v); }

}  // namespace orv::games::ten_number_wheel_names
