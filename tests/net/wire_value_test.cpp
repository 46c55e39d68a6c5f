/*
 * Checks how loosely typed JSON answers are turned into numbers, statuses, versions and texts, and
 * how values are put into JSON to be sent. An answer is first read as a whole object, a member is
 * then looked up by key, and one conversion rule is applied to it. A missing member and a null one
 * are tested apart, since the conversions do not all treat them alike.
 */
#include "net/wire_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using orv::net::to_number;
namespace json = boost::json;

struct NumberCase {
  const char* answer;  // {"v": ...} or {} for a missing key
  double expected;     // NAN where not a number
};

class WireToNumber : public ::testing::TestWithParam<NumberCase> {};

// Runs once for each row of the table below, through the same two steps: read the object, then
// convert its member "v".
TEST_P(WireToNumber, ConvertsByTheOneRule) {
  const auto& c = GetParam();
  auto obj = orv::net::read_object(c.answer);
  ASSERT_TRUE(obj) << c.answer;
  double got = orv::net::number_at(*obj, "v");
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(got)) << c.answer << " gave " << got;
  } else {
    EXPECT_EQ(got, c.expected) << c.answer;
  }
}

// 18446744073709551615 is too large for a signed 64-bit integer, so Boost holds it as an unsigned
// one; the expected value is the nearest double, 2 to the power of 64. A missing key gives NaN
// while null gives 0, and a comma is not a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Table, WireToNumber,
    ::testing::Values(
        NumberCase{R"({"v": 25})", 25}, NumberCase{R"({"v": -2.5})", -2.5},
        NumberCase{R"({"v": 1e3})", 1000}, NumberCase{R"({"v": 18446744073709551615})", 18446744073709551615.0},
        NumberCase{R"({"v": "2.5"})", 2.5}, NumberCase{R"({"v": " -7 "})", -7},
        NumberCase{R"({"v": "+3"})", 3}, NumberCase{R"({"v": ".5"})", 0.5},
        NumberCase{R"({"v": "5."})", 5}, NumberCase{R"({"v": "1e-2"})", 0.01},
        NumberCase{R"({"v": "\t12.5E+1\n"})", 125}, NumberCase{R"({"v": ""})", 0}, NumberCase{R"({"v": "  "})", NAN},
        NumberCase{R"({"v": null})", 0}, NumberCase{R"({"v": true})", 1},
        NumberCase{R"({"v": false})", 0}, NumberCase{R"({})", NAN},
        NumberCase{R"({"v": "abc"})", NAN}, NumberCase{R"({"v": "1,5"})", NAN},
        NumberCase{R"({"v": "0x10"})", NAN}, NumberCase{R"({"v": "Infinity"})", NAN},
        NumberCase{R"({"v": "nan"})", NAN}, NumberCase{R"({"v": "1e"})", NAN},
        NumberCase{R"({"v": "."})", NAN}, NumberCase{R"({"v": "12abc"})", NAN},
        NumberCase{R"({"v": [1]})", NAN}, NumberCase{R"({"v": {"a": 1}})", NAN}));

TEST(StatusTests, LooseAndStrict) {
  struct Case {
    const char* json;
    bool loose_true, loose_false, strict_true, strict_false;
  };
  // The loose checks go by numeric value, so the text " 1.0 " counts as true and the empty text,
  // being 0, as false. The strict ones accept only the JSON words true and false. Many values are
  // neither: 2, "wait", the text "true", and null, even though null converts to 0 elsewhere. A
  // loose_true that fails therefore does not mean a refusal.
  const Case cases[] = {
      {"true", true, false, true, false},     {"false", false, true, false, true},
      {"1", true, false, false, false},       {"\"1\"", true, false, false, false},
      {"\" 1.0 \"", true, false, false, false}, {"0", false, true, false, false},
      {"\"0\"", false, true, false, false},   {"\"\"", false, true, false, false},
      {"\"true\"", false, false, false, false}, {"2", false, false, false, false},
      {"null", false, false, false, false},   {"\"wait\"", false, false, false, false},
  };
  for (const auto& c : cases) {
    json::value v = json::parse(c.json);
    EXPECT_EQ(orv::net::loose_true(&v), c.loose_true) << c.json;
    EXPECT_EQ(orv::net::loose_false(&v), c.loose_false) << c.json;
    EXPECT_EQ(orv::net::strict_true(&v), c.strict_true) << c.json;
    EXPECT_EQ(orv::net::strict_false(&v), c.strict_false) << c.json;
  }
  // A null pointer, standing for an absent value, is neither true nor false.
  EXPECT_FALSE(orv::net::loose_true(nullptr));
  EXPECT_FALSE(orv::net::loose_false(nullptr));
}

// A text is compared character by character, so "5" and " 5.0" both fail against "5.0". A number
// is compared by value, so a bare 5 passes. An absent version does not match.
TEST(VersionTest, TextMustMatchExactlyNumberMustEqual) {
  const std::pair<const char*, bool> cases[] = {
      {"\"5.0\"", true}, {"5", true},       {"5.0", true},    {"\"5\"", false},
      {"\"5.1\"", false}, {"5.1", false}, {"\" 5.0\"", false}, {"null", false},
      {"true", false},
  };
  for (const auto& [text, ok] : cases) {
    json::value v = json::parse(text);
    EXPECT_EQ(orv::net::version_matches(&v, "5.0"), ok) << text;
  }
  EXPECT_FALSE(orv::net::version_matches(nullptr, "5.0"));
}

// Two conversions side by side: text_at takes only texts and numbers, while shown_text also writes
// true or an array as JSON. Null and a missing key give no text at all, which is not the same as
// the empty text in the second row.
TEST(TextValues, ANumberIsTakenAsItsText) {
  struct Case {
    const char* answer;  // {"v": ...} or {} for a missing key
    std::optional<std::string> text, shown;
  };
  // 12345678901234567890 has to keep all its digits; taken through a double it would lose the last
  // ones.
  const Case cases[] = {
      {R"({"v": "tok 1"})", "tok 1", "tok 1"},
      {R"({"v": ""})", "", ""},
      {R"({"v": 987654321})", "987654321", "987654321"},
      {R"({"v": -7})", "-7", "-7"},
      {R"({"v": 12345678901234567890})", "12345678901234567890", "12345678901234567890"},
      {R"({"v": 2.5})", "2.5", "2.5"},
      {R"({"v": 1e21})", "1e+21", "1e+21"},
      {R"({"v": true})", std::nullopt, "true"},
      {R"({"v": [1, "a"]})", std::nullopt, R"([1,"a"])"},
      {R"({"v": null})", std::nullopt, std::nullopt},
      {R"({})", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto obj = orv::net::read_object(c.answer);
    ASSERT_TRUE(obj) << c.answer;
    EXPECT_EQ(orv::net::text_at(*obj, "v"), c.text) << c.answer;
    EXPECT_EQ(orv::net::shown_text(orv::net::member(*obj, "v")), c.shown) << c.answer;
  }
}

// Anything but one complete object is refused, including a valid object with text after it, so an
// HTML error page cannot pass for an answer.
TEST(ReadObject, OnlyAWholeJsonObjectReads) {
  EXPECT_TRUE(orv::net::read_object(R"({"status":true})"));
  EXPECT_FALSE(orv::net::read_object(R"([1,2])"));
  EXPECT_FALSE(orv::net::read_object(R"({"status":true} trailing)"));
  EXPECT_FALSE(orv::net::read_object(""));
  EXPECT_FALSE(orv::net::read_object("<html>502</html>"));
}

TEST(SentValues, NumbersAndUnsetTexts) {
  // A whole number goes out as an integer; held as a double, 25 would be serialized as 2.5E1.
  EXPECT_EQ(json::serialize(orv::net::json_number(25)), "25");
  EXPECT_EQ(json::serialize(orv::net::json_number(2.5)), "2.5E0");
  // JSON has no NaN, so it is sent as null. An unset text becomes null too, not an empty text.
  EXPECT_EQ(json::serialize(orv::net::json_number(NAN)), "null");
  EXPECT_EQ(json::serialize(orv::net::json_text(std::nullopt)), "null");
  EXPECT_EQ(json::serialize(orv::net::json_text(std::string("aaa"))), "\"aaa\"");
}

}  // namespace
