#pragma once
// LibsecretStore: SecretStore over the desktop's secret service (libsecret),
// schema "org.orvanta.Password" with the attributes service and username.
//
// libsecret's synchronous calls are used: they block the loop's thread for a
// D-Bus round trip to a local daemon, which is quick, and they need no glib
// main loop. Before the first call the store checks that a session bus is
// there at all, so a machine without one fails at once instead of having glib
// try to start a bus of its own.

#include <string>

#include "platform/store/secret_store.h"

namespace orv {

class LibsecretStore : public SecretStore {
 public:
  // service tells apart the secrets of different installations or tests.
  explicit LibsecretStore(std::string service = "orvanta");

  bool store(std::string_view account, std::string_view secret) override;
  std::optional<std::string> lookup(std::string_view account) override;
  bool clear(std::string_view account) override;

  // True when a session bus address is set or the per-user bus socket exists.
  static bool session_bus_present();

 private:
  std::string service_;
};

}  // namespace orv
