#pragma once
// KeyValueStore: a small named store of text keys and values, kept as one
// JSON file in the data directory.
//
// Read whole at open; changes stay in memory until flush(), which replaces the
// file atomically (temporary file, fsync, rename), so a crash leaves either the
// old or the new contents, never half of one; a temporary file such a crash
// leaves behind is removed at the next open. The file is the owner's alone
// (0600), and so is a data directory the store creates (0700). A store with unwritten changes
// flushes when destroyed, so the owner of the store must destroy it on the way
// out of a normal exit.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class KeyValueStore {
 public:
  // Opens (or starts empty) the store name in dir. Returns nothing for a name
  // that is not letters, digits, '_' and '-' (1 to 64 of them), so a name can
  // never reach outside dir. A file that cannot be read as the store's format
  // starts the store empty, and a value that is not a text is dropped; either
  // way the file is rewritten at once with what was read.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dir, std::string_view name);
  static bool valid_name(std::string_view name);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::optional<std::string> get(std::string_view key) const;
  bool contains(std::string_view key) const;
  // Key and value are kept as well-formed UTF-8: an ill-formed part becomes
  // U+FFFD, so the file always reads back.
  void set(std::string_view key, std::string_view value);
  // True when the key was there.
  bool remove(std::string_view key);
  const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

  // Writes the store now. False (and the store stays dirty) when it could not
  // be written.
  bool flush();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  KeyValueStore(std::filesystem::path dir, std::filesystem::path path);
  // Removes the temporary files of writes that never reached their rename.
  void remove_leftovers();

  std::filesystem::path dir_;
  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> entries_;
  bool dirty_ = false;
};

// Creates dir and every missing parent, each readable by its owner only
// (0700); directories already there are left as they are. True when dir is a
// directory afterwards.
bool create_private_directories(const std::filesystem::path& dir);

}  // namespace orv
