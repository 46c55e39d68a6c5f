/*
 * Stores, looks up and removes passwords through libsecret's synchronous calls. Each operation
 * first checks for a session bus, then names the secret by the schema and the pair of service and
 * username. Errors go through failed(), which traces and frees them.
 */
#include "platform/store/libsecret_store.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/system/trace.h"

namespace orv {

namespace {

const SecretSchema* schema() {
  // Stored secrets are found by this schema name and these attribute names, so changing one loses
  // sight of those already stored. The null name ends the list.
  static const SecretSchema s = {
      "org.orvanta.Password",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"username", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

// Traces the failure (its text carries no secret) and frees it.
bool failed(GError* error, const char* what) {
  if (!error) return false;
  trace(std::string("secret store: ") + what + " failed: " + error->message);
  g_error_free(error);
  return true;
}

}  // namespace

LibsecretStore::LibsecretStore(std::string service) : service_(std::move(service)) {}

bool LibsecretStore::session_bus_present() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An empty variable counts as unset. A set address is taken as it is, without trying to connect.
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  std::string bus = std::string(runtime) + "/bus";
  return ::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool LibsecretStore::store(std::string_view account, std::string_view secret) {
  if (!session_bus_present()) {
    trace("secret store: no session bus, nothing stored");
    return false;
  }
  // The calls below need null-terminated strings, which a string_view does not promise.
  std::string user(account), value(secret);
  std::string label = "Orvanta password for " + user;
  GError* error = nullptr;
  // A second store for the same service and username replaces the first secret; the label is only
  // for display. The null after the attributes ends the variable argument list.
  gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                           nullptr, &error, "service", service_.c_str(), "username",
                                           user.c_str(), nullptr);
  if (failed(error, "store")) return false;
  return ok;
}

std::optional<std::string> LibsecretStore::lookup(std::string_view account) {
  if (!session_bus_present()) return std::nullopt;
  std::string user(account);
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "service", service_.c_str(), "username",
                                             user.c_str(), nullptr);
  if (failed(error, "lookup")) return std::nullopt;
  // No error and no result means that nothing is stored for this account.
  if (!found) return std::nullopt;
  std::string out(found);
  // Freed with libsecret's own function, which wipes the memory first, and only after the copy is
  // made.
  secret_password_free(found);
  return out;
}

bool LibsecretStore::clear(std::string_view account) {
  if (!session_bus_present()) return false;
  std::string user(account);
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "service", service_.c_str(), "username", user.c_str(),
                             nullptr);
  // The call's own result is ignored because it is also false when there was nothing to remove;
  // only an error counts as failure.
  return !failed(error, "clear");
}

}  // namespace orv
