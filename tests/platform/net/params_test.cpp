/*
 * Checks percent coding and the text of a parameter list both ways: what is encoded must decode to
 * the same value.
 */
#include <gtest/gtest.h>

#include "platform/net/params.h"

namespace orv {
namespace {

TEST(Params, EncodesEveryByteButTheUnreservedOnesAndReadsBack) {
  struct Case {
    std::string text, encoded;
  };
  for (const auto& c : std::vector<Case>{
           {"AZaz09-._~", "AZaz09-._~"},
           {"a b", "a%20b"},
           {"&=+%?#/", "%26%3D%2B%25%3F%23%2F"},
           {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC"},
           {std::string("\0\n", 2), "%00%0A"},
           {"", ""},
       }) {
    EXPECT_EQ(percent_encode(c.text), c.encoded) << c.text;
    EXPECT_EQ(percent_decode(c.encoded), c.text) << c.encoded;
  }
  // Decoding takes more than encoding yields: a plus reads as a space, though a space is written
  // %20.
  EXPECT_EQ(percent_decode("a+b"), "a b");
  EXPECT_EQ(percent_decode("%4"), std::nullopt);
  EXPECT_EQ(percent_decode("%zz"), std::nullopt);
}

TEST(Params, KeepsOrderRepeatsAndKeylessItems) {
  Params p{{"", "0.5"}, {"a", ""}, {"a", "x&y"}, {"k=", "v"}};
  std::string text = encode_params(p);
  // An empty key drops its equals sign, an empty value keeps it, so the two read back apart.
  EXPECT_EQ(text, "0.5&a=&a=x%26y&k%3D=v");
  EXPECT_EQ(decode_params(text), p);
  EXPECT_EQ(param_value(p, "a"), "");
  EXPECT_EQ(param_value(p, "b"), std::nullopt);
}

}  // namespace
}  // namespace orv
