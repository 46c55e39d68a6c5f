#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/system/trace.h"

namespace orv {

namespace {

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool KeyValueStore::valid_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& dir, std::string_view name) {
  if (!valid_name(name) || dir.empty()) return nullptr;
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(dir, dir / (std::string(name) + ".json")));
  std::ifstream in(store->path_, std::ios::binary);
  if (!in) return store;
  std::stringstream ss;
  ss << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(ss.str(), ec);
  bool all_read = !ec && v.is_object();
  if (all_read) {
    for (const auto& kv : v.as_object()) {
      if (auto* s = kv.value().if_string()) store->entries_.emplace(std::string(kv.key()), std::string(*s));
      else all_read = false;
    }
  }
  if (!all_read) {
    // What cannot be read is of no use, and may hold what must not stay on
    // disk (a plain password of an earlier release): the file keeps only what
    // was read, from now on.
    trace("store " + std::string(name) + ": unreadable contents dropped");
    store->dirty_ = true;
    store->flush();
  }
  return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path dir, std::filesystem::path path)
    : dir_(std::move(dir)), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  if (dirty_) flush();
}

std::optional<std::string> KeyValueStore::get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool KeyValueStore::contains(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::set(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = std::string(value);
  } else {
    entries_.emplace(std::string(key), std::string(value));
  }
  dirty_ = true;
}

bool KeyValueStore::remove(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  dirty_ = true;
  return true;
}

bool KeyValueStore::flush() {
  boost::json::object obj;
  for (const auto& [k, v] : entries_) obj[k] = v;
  std::string text = boost::json::serialize(obj);

  std::error_code fs_ec;
  std::filesystem::create_directories(dir_, fs_ec);
  std::string tmpl = (dir_ / ("." + path_.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    trace("store: cannot create a temporary file: " + std::string(std::strerror(errno)));
    return false;
  }
  bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmpl.c_str(), path_.c_str()) == 0;
  if (!ok) {
    trace("store: cannot write " + path_.string() + ": " + std::string(std::strerror(errno)));
    ::unlink(tmpl.c_str());
    return false;
  }
  // The rename itself is durable only once the directory is.
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  dirty_ = false;
  return true;
}

}  // namespace orv
