#pragma once
// What the triple chance's files share: small texts and readers, the windows'
// layouts and names, and the screen lookup.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/fun_wheels/triple_chance.h"
#include "net/number_text.h"
#include "net/wire_value.h"

namespace orv::games {

namespace json = boost::json;

namespace triple_chance_detail {

inline std::string number_text(double v) { return net::shortest_decimal(v); }
inline std::string number_text(net::money v) { return net::shortest_decimal(v); }

// The index on two digits: "07".
inline std::string two_digits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// A number of 0 to 999 on three digits: "007".
inline std::string three_digits(double n) {
  const std::string s = number_text(n);
  return n < 10 ? "00" + s : n < 100 ? "0" + s : s;
}

// The clock's text: whole minutes and two-digit seconds, "02:00".
inline std::string clock_text(double r) {
  if (!std::isfinite(r) || r < 0) r = 0;
  const double minutes = std::floor(r / 60), secs = std::fmod(r, 60);
  return "0" + number_text(minutes) + ":" + (secs < 10 ? "0" : "") + number_text(secs);
}

// The digit a control's name ends with ("tripple_row_7"), or -1.
inline int trailing_digit(const DisplayObject* o) {
  if (!o || o->name().empty()) return -1;
  const char ch = o->name().back();
  return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

// A stake list of the start answer: a JSON list or the comma list of the bet,
// held at `size` entries; what is missing or not a number is no stake.
inline std::vector<net::money> stake_list(const json::object& o, std::string_view key, std::size_t size) {
  std::vector<net::money> out(size, 0);
  const json::value* v = net::member(o, key);
  if (!v) return out;
  std::vector<net::money> read;
  if (v->is_array()) {
    for (const auto& e : v->as_array()) read.push_back(net::to_money(&e));
  } else if (v->is_string()) {
    std::string s(v->as_string());
    std::size_t from = 0;
    while (from <= s.size()) {
      const std::size_t comma = std::min(s.find(',', from), s.size());
      read.push_back(net::money_from_text(std::string_view(s).substr(from, comma - from)));
      from = comma + 1;
    }
  }
  for (std::size_t i = 0; i < size && i < read.size(); ++i) out[i] = read[i] > 0 ? read[i] : 0;
  return out;
}

// A history list; an entry that is null or no number is held as not-a-number,
// so that its row keeps what it showed.
inline std::vector<double> number_list(const json::value* v) {
  std::vector<double> out;
  if (!v || !v->is_array()) return out;
  for (const auto& e : v->as_array()) out.push_back(e.is_null() ? std::nan("") : net::to_number(e));
  return out;
}

inline net::money entry(const std::vector<net::money>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

inline std::string comma_list(const std::vector<net::money>& v) { return net::shortest_decimal_list(v); }

// Rest layouts of the three windows and the clock: place and scale.
struct place {
  double x, y, sx, sy;
};
struct layout {
  place single, dbl, triple;
  std::optional<Point> clock;
};
inline constexpr layout kRest{{685, 575, 1, 1}, {205, 368, 1, 1}, {1170, 368, 1, 1}, Point{690, 140}};
inline constexpr layout kSingleZoomed{{685, 560, 2.05, 2.08}, {205, 368, 1, 1}, {1170, 368, 1, 1}, std::nullopt};
inline constexpr layout kDoubleZoomed{{685, 575, 1, 1}, {690, 300, 1.56, 1.44}, {1170, 368, 1, 1}, Point{220, 290}};
inline constexpr layout kTripleZoomed{{685, 575, 1, 1}, {205, 368, 1, 1}, {700, 300, 1.56, 1.44}, Point{1150, 290}};

inline void put(DisplayObject* o, const place& p) {
  if (!o) return;
  o->set_position(p.x, p.y);
  o->set_scale_x(p.sx);
  o->set_scale_y(p.sy);
}

inline constexpr const char* kWindowNames[3] = {"single_base", "double_window", "tripple_base"};
inline constexpr const char* kBetOk = "tripple_bet_ok_btn";
inline constexpr const char* kTake = "tripple_take_btn";
inline constexpr const char* kPrevious = "tripple_previous_btn";
inline constexpr const char* kGrid = "tripple_base/tripple_window";

}  // namespace triple_chance_detail

template <class T>
T* triple_chance::obj(std::string_view name) {
  if (!on_screen()) return nullptr;
  return m().object<T>(name);
}

}  // namespace orv::games
