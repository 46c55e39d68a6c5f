/*
 * Checks decimal amounts from reading to arithmetic to writing: texts, JSON values and doubles
 * become money, go through sums, products and quotients, and come out as decimals or JSON. The
 * rule behind the tables is that an amount has at most six decimals and a size below 1000000000,
 * and that a result outside this becomes not-a-number instead of a rounded figure. Most results
 * are compared as text, because a not-a-number amount is unequal even to itself and could not be
 * matched directly.
 */
#include "net/money.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "net/number_text.h"
#include "net/wire_value.h"

namespace orv::net {
namespace {

// The figure a money value holds, written as its shortest decimal.
std::string text(money m) { return shortest_decimal(m); }

TEST(Money, ReadsWireTextsExactly) {
  struct read_case {
    const char* wire;
    const char* amount;  // shortest decimal of what is held
  };
  // The limits apply to the value, not to the length of its text: 1.5000000000 has ten decimals
  // but needs one, while 1.2345678 needs seven and is refused. An exponent only moves the point,
  // so 125e-2 is 1.25.
  const read_case cases[] = {
      {"0", "0"},
      {"", "0"},  // the empty text is 0, as for any number
      {"-0", "0"},
      {"25", "25"},
      {"25.0", "25"},
      {"2.5", "2.5"},
      {"  56.10 ", "56.1"},
      {"+7", "7"},
      {"-0.25", "-0.25"},
      {"100.1", "100.1"},
      {"0.000001", "0.000001"},
      {"1.2e3", "1200"},
      {"125e-2", "1.25"},
      {"1.5000000000", "1.5"},  // trailing zeros are not decimals it lacks
      {"999999999.999999", "999999999.999999"},
      {"-999999999.999999", "-999999999.999999"},
      {"0.3", "0.3"},
      // Not a number: words, forms from_chars would take, blanks alone.
      {"abc", "NaN"},
      {"NaN", "NaN"},
      {"inf", "NaN"},
      {"0x10", "NaN"},
      {"1.2.3", "NaN"},
      {"12abc", "NaN"},
      {"   ", "NaN"},
      {".", "NaN"},
      {"1e", "NaN"},
      // Figures it cannot hold exactly are not read, never rounded.
      {"0.0000001", "NaN"},
      {"1.2345678", "NaN"},
      {"1000000000", "NaN"},
      {"-1000000000", "NaN"},
      {"1e400", "NaN"},
      {"1e-400", "NaN"},
      {"12345678901234567890", "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(money_from_text(c.wire)), c.amount) << "'" << c.wire << "'";
}

// A JSON number with a fraction arrives as a double, so its shortest decimal has to stand for what
// was sent. Texts follow the same rule as in the table above, true and false count as 1 and 0, and
// arrays and objects are not numbers.
TEST(Money, ReadsJsonValuesByTheTextTheServerWrote) {
  struct json_case {
    const char* json;  // {"v": ...}
    const char* amount;
  };
  const json_case cases[] = {
      {"100.1", "100.1"},  // the double nearest 100.1 reads as 100.1 itself
      {"0.1", "0.1"},
      {"56.1", "56.1"},
      {"1e2", "100"},
      {"-3", "-3"},
      {"25", "25"},
      {"18446744073709551615", "NaN"},  // an unsigned 64-bit number out of range
      {"\"2.5\"", "2.5"},
      {"\"\"", "0"},
      {"null", "0"},
      {"true", "1"},
      {"false", "0"},
      {"\"garbage\"", "NaN"},
      {"[1]", "NaN"},
      {"{}", "NaN"},
      {"1e300", "NaN"},
  };
  for (const auto& c : cases) {
    const auto o = read_object(std::string("{\"v\":") + c.json + "}");
    ASSERT_TRUE(o) << c.json;
    EXPECT_EQ(text(money_at(*o, "v")), c.amount) << c.json;
  }
  const auto o = read_object("{}");
  // A missing member differs from one that is null: null reads as 0 in the table, absence as
  // not-a-number. Code that treats the two alike would turn a missing credit into an empty one.
  EXPECT_TRUE(money_at(*o, "missing").is_nan());
  EXPECT_TRUE(to_money(nullptr).is_nan());
}

TEST(Money, SumsThatDoublesGetWrongAreExact) {
  // The player's road: a credit of 100.1, seven chips of 2 and three of 10.
  double as_double = 100.1;
  money balance = money_from_text("100.1");
  // The comma makes both subtractions part of the loop, so the double and the money take the same
  // steps: 100.1 - 14 - 30 = 56.1.
  for (int i = 0; i < 7; ++i) as_double -= 2, balance -= 2;
  for (int i = 0; i < 3; ++i) as_double -= 10, balance -= 10;
  ASSERT_EQ(shortest_decimal(as_double), "56.099999999999994");  // what doubles give
  EXPECT_EQ(shortest_decimal(balance), "56.1");
  EXPECT_EQ(two_decimals(balance), "56.10");
  EXPECT_EQ(balance, money_from_text("56.1"));

  EXPECT_EQ(text(money_from_text("0.1") + money_from_text("0.2")), "0.3");
  EXPECT_EQ(money_from_text("0.1") + money_from_text("0.2"), money_from_text("0.3"));
  money tenths;
  // A default amount starts at 0. Ten tenths added as doubles end at 0.9999999999999999, so
  // equality with 1 shows that each 0.1 was taken as one exact tenth.
  for (int i = 0; i < 10; ++i) tenths += money::from_double(0.1);
  EXPECT_EQ(tenths, 1);
  // The same product in doubles is 114.99999999999999.
  EXPECT_EQ(text(money_from_text("1.15") * 100), "115");
  EXPECT_EQ(text(money(0) - money_from_text("0.5")), "-0.5");
}

TEST(Money, StakeTimesFactorIsExact) {
  struct product_case {
    const char* stake;
    double factor;
    const char* product;
  };
  // The factor is a double, but the product must come out as an exact decimal: 1.1 x 8.75 = 9.625.
  // The limits are applied to the product, so 999999999 x 2 fails although both factors can be
  // held.
  const product_case cases[] = {
      {"3", 17.5, "52.5"},
      {"1.1", 8.75, "9.625"},
      {"2.5", 35, "87.5"},
      {"0.1", 3, "0.3"},
      {"7", 0, "0"},
      {"4", -0.5, "-2"},
      {"0.000001", 0.5, "NaN"},       // a seventh decimal cannot be held
      {"999999999", 2, "NaN"},        // out of range
      {"5", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"5", std::numeric_limits<double>::infinity(), "NaN"},
      {"NaN", 2, "NaN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text(money_from_text(c.stake) * c.factor), c.product) << c.stake << " x " << c.factor;
}

// A quotient is kept only if six decimals can hold it: 56.1 / 10 = 5.61 fits, 1 / 3 has no end and
// gives not-a-number. Dividing by zero gives the same result and does not trap.
TEST(Money, DividesOnlyExactly) {
  EXPECT_EQ(text(money_from_text("56.1") / 10), "5.61");
  EXPECT_EQ(text(money(1) / 4), "0.25");
  EXPECT_TRUE((money(1) / 3).is_nan());
  EXPECT_TRUE((money(1) / 0).is_nan());
}

TEST(Money, WritesShortestAndTwoDecimals) {
  struct write_case {
    const char* amount;
    const char* shortest;
    const char* two;
  };
  // Rounding to two decimals happens once, from the full figure: 0.994999 gives 0.99, where
  // rounding digit by digit would pass through 0.995 and reach 1.00. The largest amount rounds up
  // to 1000000000.00, a text that money itself would not read back.
  const write_case cases[] = {
      {"0", "0", "0.00"},
      {"25", "25", "25.00"},
      {"2.5", "2.5", "2.50"},
      {"56.1", "56.1", "56.10"},
      {"1234.5", "1234.5", "1234.50"},
      {"-0.25", "-0.25", "-0.25"},
      {"-0.001", "-0.001", "0.00"},  // never "-0.00"
      {"0.005", "0.005", "0.01"},    // half away from zero
      {"-0.005", "-0.005", "-0.01"},
      {"9.625", "9.625", "9.63"},
      {"0.994999", "0.994999", "0.99"},
      {"999999999.999999", "999999999.999999", "1000000000.00"},
      {"NaN", "NaN", "NaN"},
  };
  for (const auto& c : cases) {
    const money m = money_from_text(c.amount);
    EXPECT_EQ(shortest_decimal(m), c.shortest) << c.amount;
    EXPECT_EQ(two_decimals(m), c.two) << c.amount;
  }
  const money list[] = {0, money_from_text("2.5"), 20};
  EXPECT_EQ(shortest_decimal_list(list), "0,2.5,20");
}

TEST(Money, GoesInJsonMessagesAsItsShortestDecimal) {
  boost::json::object o;
  o["whole"] = json_number(money(25));
  o["part"] = json_number(money_from_text("56.1"));
  o["tiny"] = json_number(money_from_text("0.000001"));
  o["big"] = json_number(money_from_text("999999999.999999"));
  // This one does not survive the round trip: it is sent as null, and null reads as 0.
  o["none"] = json_number(money::not_a_number());
  EXPECT_TRUE(o["whole"].is_int64());
  // The message needs its own serializer, since Boost's writes a double in exponent form, such as
  // 2.5E0 for 2.5.
  EXPECT_EQ(serialize_shortest(o),
            R"({"whole":25,"part":56.1,"tiny":0.000001,"big":999999999.999999,"none":null})");
  // And what goes out reads back as the same amount.
  const auto back = read_object(serialize_shortest(o));
  EXPECT_EQ(money_at(*back, "big"), money_from_text("999999999.999999"));
}

// Not-a-number follows the rules of a double's NaN: it passes through sums and negation, and of
// the comparisons only != holds. A check such as "balance < stake" is therefore false for it, so
// callers have to ask is_nan() themselves.
TEST(Money, NotANumberSpreadsAndComparesFalse) {
  const money nan = money::not_a_number();
  EXPECT_TRUE((nan + 1).is_nan());
  EXPECT_TRUE((money(1) - nan).is_nan());
  EXPECT_TRUE((-nan).is_nan());
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < 1);
  EXPECT_FALSE(nan > 1);
  EXPECT_FALSE(nan <= 1);
  EXPECT_FALSE(nan >= 1);
  EXPECT_FALSE(nan == 0);
  EXPECT_TRUE(std::isnan(nan.to_double()));
  // A sum that leaves the range cannot be held either.
  const money top = money_from_text("999999999");
  // 999999999 + 999999999 = 1999999998 is past the limit although both terms fit.
  EXPECT_TRUE((top + top).is_nan());
  EXPECT_TRUE((-top - top).is_nan());
  EXPECT_TRUE(money(1'000'000'000).is_nan());
  EXPECT_TRUE(money::from_double(1e9).is_nan());
  EXPECT_TRUE(money::from_double(std::numeric_limits<double>::infinity()).is_nan());
  EXPECT_EQ(money::from_double(-0.0), 0);
}

TEST(Money, OrdersAndConvertsToTheNearestDouble) {
  EXPECT_LT(money_from_text("0.1"), money_from_text("0.2"));
  EXPECT_GT(money(5000), money_from_text("4999.999999"));
  // Exact equality is meant here: the conversion must give the very double that the compiler makes
  // of the literal 56.1.
  EXPECT_EQ(money_from_text("56.1").to_double(), 56.1);
  EXPECT_EQ(money_from_text("-0.3").to_double(), -0.3);
}

}  // namespace
}  // namespace orv::net
