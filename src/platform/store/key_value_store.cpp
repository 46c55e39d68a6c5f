#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/system/trace.h"
#include "platform/system/utf8.h"

namespace orv {

namespace {

// The temporary file of a write: "." + the store's file name + "." + the six
// characters mkstemp puts in place of its XXXXXX.
std::string temporary_template(const std::filesystem::path& path) { return "." + path.filename().string() + ".XXXXXX"; }

bool is_temporary_of(const std::string& file, const std::filesystem::path& path) {
  const std::string tmpl = temporary_template(path);
  const std::string prefix = tmpl.substr(0, tmpl.size() - 6);
  return file.size() == tmpl.size() && file.compare(0, prefix.size(), prefix) == 0;
}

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
  store->remove_leftovers();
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

void KeyValueStore::set(std::string_view raw_key, std::string_view raw_value) {
  // The file's reader takes well-formed UTF-8 only: one ill-formed byte kept
  // here would make the whole file unreadable at the next open.
  const std::string key = valid_utf8(raw_key);
  std::string value = valid_utf8(raw_value);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    entries_.emplace(key, std::move(value));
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

  create_private_directories(dir_);
  std::string tmpl = (dir_ / temporary_template(path_)).string();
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

void KeyValueStore::remove_leftovers() {
  // A write cut short (the application killed between the temporary file and
  // the rename) leaves its temporary file; nothing else will ever remove it.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!is_temporary_of(file, path_)) continue;
    std::error_code remove_ec;
    if (std::filesystem::remove(it->path(), remove_ec)) trace("store: removed the leftover " + file);
  }
}

bool create_private_directories(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.empty() || std::filesystem::is_directory(dir, ec)) return !dir.empty();
  const auto parent = dir.parent_path();
  if (!parent.empty() && parent != dir) create_private_directories(parent);
  if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return std::filesystem::is_directory(dir, ec);
  trace("cannot create the directory " + dir.string() + ": " + std::string(std::strerror(errno)));
  return false;
}

}  // namespace orv
