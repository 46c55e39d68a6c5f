#pragma once
// SecretStore: the platform's protected storage for one secret per account
// (the remembered password). Nothing here ever falls back to a plain file:
// when the protected storage is not there, store() fails and nothing is kept.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Replaces the secret of account. False when it was not stored.
  virtual bool store(std::string_view account, std::string_view secret) = 0;
  // The secret of account, or nothing (none stored, or no protected storage).
  virtual std::optional<std::string> lookup(std::string_view account) = 0;
  // Removes the secret of account. False only when the storage could not be
  // asked; removing an absent secret succeeds.
  virtual bool clear(std::string_view account) = 0;
};

}  // namespace orv
