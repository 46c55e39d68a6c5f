#include <gtest/gtest.h>

#include "platform/system/system.h"

namespace orv {
namespace {

// Only web addresses reach the browser: a text from a server must not be able
// to open a file or start a program through another scheme.
TEST(System, OnlyWebAddressesAreOpened) {
  for (const char* ok : {"http://api.orvanta.example/downloads/orvanta.apk", "HTTPS://a.example/x?y=1"}) {
    EXPECT_TRUE(is_web_address(ok)) << ok;
  }
  for (const char* bad : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://a.example/",
                          "http://a.example/ x", "http://a.example/\nx", "/downloads/orvanta.apk"}) {
    EXPECT_FALSE(is_web_address(bad)) << bad;
  }
  SdlSystem system;
  EXPECT_FALSE(system.open_url("file:///etc/passwd"));
}

}  // namespace
}  // namespace orv
