#pragma once
// The names the andar bahar files share: the screen's dealer, slot wheel,
// winning card, buttons and figures, the mark inside a position, and the names
// its chips go by.

#include <string>

#include "net/money.h"
#include "net/number_text.h"

namespace orv::games::andar_bahar_names {

inline constexpr const char* kDealer = "andar_bahar_dealer";
inline constexpr const char* kSlot = "andar_bahar_slot_wheel_base";
inline constexpr const char* kWinningCard = "winning_card";
inline constexpr const char* kTimer = "ab_timer";
inline constexpr const char* kBetOk = "andar_bahar_bet_ok_btn";
inline constexpr const char* kTake = "andar_bahar_take_btn";
inline constexpr const char* kScoreText = "andar_bahar_score_txt";
inline constexpr const char* kTotalWinText = "andar_bahar_total_win_txt";
inline constexpr const char* kTotalBetText = "andar_bahar_total_bet_txt";
// A position's suit mark: still, or lit for a winning card.
inline constexpr const char* kSymbol = "symbol";

inline std::string chip_name(double value) { return "andar_bahar_coin_" + net::shortest_decimal(value); }
inline std::string chip_name(net::money value) { return "andar_bahar_coin_" + net::shortest_decimal(value); }

}  // namespace orv::games::andar_bahar_names
