// The libsecret store against the real secret service of the test
// environment (scripts/test-env), and against none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/store/libsecret_store.h"

namespace orv {
namespace {

// A service name of its own per run, so parallel runs and earlier runs never
// see each other's secrets.
std::string fresh_service() {
  std::random_device rd;
  return "orvanta-test-" + std::to_string(rd()) + std::to_string(rd());
}

TEST(LibsecretStore, StoresLooksUpAndClearsAgainstTheSecretService) {
  // Only the throwaway keyring of scripts/test-env, never a real one.
  if (!std::getenv("ORV_TEST_ENV_BUS")) GTEST_SKIP() << "run under scripts/test-env";
  LibsecretStore store(fresh_service());
  ASSERT_TRUE(store.store("alice", "first \xC3\xA9 secret")) << "the test environment has no working secret service";
  EXPECT_EQ(store.lookup("alice"), "first \xC3\xA9 secret");
  EXPECT_EQ(store.lookup("bob"), std::nullopt);

  ASSERT_TRUE(store.store("alice", " "));
  EXPECT_EQ(store.lookup("alice"), " ");

  EXPECT_TRUE(store.clear("alice"));
  EXPECT_EQ(store.lookup("alice"), std::nullopt);
  EXPECT_TRUE(store.clear("alice"));

  LibsecretStore other(fresh_service());
  ASSERT_TRUE(store.store("alice", "mine"));
  EXPECT_EQ(other.lookup("alice"), std::nullopt);
  store.clear("alice");
}

// Run in a child process, with the bus pointed at nothing before glib first
// looks at it.
void store_without_a_bus(const char* bus_address) {
  if (bus_address) {
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_address, 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("DISPLAY");
  }
  LibsecretStore store(fresh_service());
  bool stored = store.store("alice", "secret");
  bool found = store.lookup("alice").has_value();
  std::_Exit(!stored && !found ? 0 : 1);
}

TEST(LibsecretStoreDeathTest, WithoutASecretServiceNothingIsStored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(store_without_a_bus("unix:path=/nonexistent/orvanta-bus"), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(store_without_a_bus(nullptr), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orv
