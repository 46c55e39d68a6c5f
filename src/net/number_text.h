#pragma once
// Number and text rules shared by every request and answer.
//
// The servers send numbers as JSON numbers or as texts, and every number the
// client sends goes as text. One rule each way keeps the client's figures and
// the server's comparable: a number is written as the shortest decimal text
// that reads back as the same double, and a text is read as a number only when
// it is a plain decimal.

#include <span>
#include <string>
#include <string_view>

namespace orv::net {

// The shortest decimal text that reads back as `value`: "25" (never "25.0"),
// "2.5", "0.1", "1e+21" and "1e-7" for very large and very small magnitudes,
// "NaN" for not-a-number, "Infinity" and "-Infinity". Negative zero is "0".
std::string shortest_decimal(double value);

// The values as shortest decimals joined by `separator`, with no blanks and
// no brackets: {0, 2.5, 20} gives "0,2.5,20".
std::string shortest_decimal_list(std::span<const double> values, char separator = ',');

// A plain decimal as its significant digits times a power of ten.
struct plain_decimal {
  bool negative = false;
  std::string digits;   // no leading or trailing zeros; empty for zero
  long long power = 0;  // value = digits x 10^power
};

// Reads the whole text, white space around allowed, as a plain decimal: an
// optional sign, digits with an optional fraction, an optional exponent. False
// for any other text (words, hex, "inf", "nan", the empty text). Exponents are
// read up to a hundred thousand, which is past any double or money amount.
bool read_plain_decimal(std::string_view text, plain_decimal& out);

// A text read as a number: a decimal with optional sign, fraction and
// exponent, white space around it allowed, gives that number; the empty text
// gives 0; any other text (words, hex, "inf", "nan", white space alone) gives
// not-a-number.
double number_from_text(std::string_view text);

// A figure with two decimals, as the games show balances and wins ("1234.50",
// never "-0.00"); not-a-number and the infinities as shortest_decimal writes them.
std::string two_decimals(double value);

}  // namespace orv::net
