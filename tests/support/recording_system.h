#pragma once
// Doubles of the device services: a System that records its calls and a
// SecretStore kept in memory, which can be told that no protected storage is
// there.

#include <map>
#include <string>
#include <vector>

#include "platform/store/secret_store.h"
#include "platform/system/system.h"

namespace orv::test {

class RecordingSystem : public System {
 public:
  bool open_url(const std::string& url) override {
    opened_urls.push_back(url);
    return is_web_address(url);
  }
  void quit() override { ++quits; }
  void keep_awake() override { ++keep_awake_calls; }

  std::vector<std::string> opened_urls;
  int quits = 0;
  int keep_awake_calls = 0;
};

class MemorySecretStore : public SecretStore {
 public:
  bool store(std::string_view account, std::string_view secret) override {
    if (!available || refuse_writes) return false;
    secrets[std::string(account)] = std::string(secret);
    return true;
  }
  std::optional<std::string> lookup(std::string_view account) override {
    if (!available) return std::nullopt;
    auto it = secrets.find(std::string(account));
    if (it == secrets.end()) return std::nullopt;
    return it->second;
  }
  bool clear(std::string_view account) override {
    if (!available) return false;
    secrets.erase(std::string(account));
    return true;
  }

  // false: behaves as a device without protected storage.
  bool available = true;
  // true: the storage is there but refuses to keep a secret (removing works).
  bool refuse_writes = false;
  std::map<std::string, std::string> secrets;
};

}  // namespace orv::test
