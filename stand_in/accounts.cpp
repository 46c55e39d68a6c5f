#include "stand_in/accounts.h"

#include "stand_in/exact_json.h"
#include "stand_in/json_util.h"

#include <boost/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::stand_in {

namespace json = boost::json;

PasswordHash PasswordHash::make(std::string_view password, std::uint32_t iterations) {
  PasswordHash h;
  h.iterations = iterations;
  h.salt = random_bytes(16);
  h.hash = pbkdf2_sha256(password, h.salt, iterations);
  return h;
}

bool PasswordHash::matches(std::string_view password) const {
  if (iterations == 0 || hash.empty() || salt.empty()) return false;
  return constant_time_equal(pbkdf2_sha256(password, salt, iterations, hash.size()), hash);
}

void Account::offer_all_games() {
  for (auto key : kLobbyFlagKeys) flags[std::string(key)] = 1;
}

Account& AccountBook::set_password(std::string_view username, std::string_view password,
                                   std::uint32_t iterations) {
  if (username.empty()) throw std::invalid_argument("an account needs a user name");
  if (auto* a = find(username)) {
    a->password = PasswordHash::make(password, iterations);
    return *a;
  }
  std::int64_t uid = 1000;
  for (auto& [name, a] : accounts_) uid = std::max(uid, a.uid);
  Account a;
  a.username = std::string(username);
  a.uid = uid + 1;
  a.password = PasswordHash::make(password, iterations);
  a.offer_all_games();
  return accounts_.emplace(a.username, std::move(a)).first->second;
}

Account* AccountBook::find(std::string_view username) {
  auto it = accounts_.find(username);
  return it == accounts_.end() ? nullptr : &it->second;
}

const Account* AccountBook::find(std::string_view username) const {
  auto it = accounts_.find(username);
  return it == accounts_.end() ? nullptr : &it->second;
}

Account* AccountBook::find_uid(std::int64_t uid) {
  for (auto& [name, a] : accounts_)
    if (a.uid == uid) return &a;
  return nullptr;
}

PasswordHash AccountBook::hash_to_check(std::string_view username) const {
  if (const Account* a = find(username)) return a->password;
  // An unknown name costs a hash too, so the answer's timing does not tell
  // which names exist; nothing matches the decoy at another iteration count.
  static const PasswordHash decoy = PasswordHash::make("", 1);
  PasswordHash probe = decoy;
  probe.iterations = accounts_.empty() ? PasswordHash::kDefaultIterations
                                       : accounts_.begin()->second.password.iterations;
  return probe;
}

Account* AccountBook::check(std::string_view username, std::string_view password) {
  bool ok = hash_to_check(username).matches(password);
  return ok ? find(username) : nullptr;
}

json::value AccountBook::to_json() const {
  json::array list;
  for (auto& [name, a] : accounts_) {
    json::object flags;
    for (auto& [k, v] : a.flags) flags[k] = v;
    list.push_back(json::object{
        {"username", a.username},
        {"uid", a.uid},
        {"password",
         json::object{{"kdf", "pbkdf2-hmac-sha256"},
                      {"iterations", a.password.iterations},
                      {"salt", to_hex(a.password.salt)},
                      {"hash", to_hex(a.password.hash)}}},
        {"agent", a.agent},
        {"stocke", a.stocke},
        {"credit", json_number(a.credit)},
        {"flags", std::move(flags)},
    });
  }
  return json::object{{"accounts", std::move(list)}};
}

namespace {
[[noreturn]] void bad(const std::string& why) {
  throw std::runtime_error("accounts file: " + why);
}

const json::value& need(const json::object& o, std::string_view key, const std::string& who) {
  auto* v = o.if_contains(key);
  if (!v) bad(who + " has no \"" + std::string(key) + "\"");
  return *v;
}

std::string need_text(const json::object& o, std::string_view key, const std::string& who) {
  auto& v = need(o, key, who);
  if (!v.is_string()) bad(who + ": \"" + std::string(key) + "\" must be a text");
  return std::string(v.get_string());
}
}  // namespace

AccountBook AccountBook::from_json(const json::value& root) {
  AccountBook book;
  auto* top = root.if_object();
  if (!top) bad("not a JSON object");
  auto* list = top->if_contains("accounts");
  if (!list || !list->is_array()) bad("no \"accounts\" list");
  for (auto& item : list->get_array()) {
    auto* o = item.if_object();
    if (!o) bad("an account is not an object");
    Account a;
    a.username = need_text(*o, "username", "an account");
    std::string who = "account \"" + a.username + "\"";
    if (a.username.empty()) bad("an account has an empty user name");
    boost::system::error_code ec;
    a.uid = need(*o, "uid", who).to_number<std::int64_t>(ec);
    if (ec) bad(who + ": \"uid\" must be a whole number");
    auto& pw = need(*o, "password", who);
    if (!pw.is_object()) bad(who + ": \"password\" must be a hash record, never a password");
    auto& p = pw.get_object();
    if (need_text(p, "kdf", who) != "pbkdf2-hmac-sha256") bad(who + ": unknown kdf");
    a.password.iterations = need(p, "iterations", who).to_number<std::uint32_t>(ec);
    if (ec || a.password.iterations == 0) bad(who + ": bad iteration count");
    bool ok1 = false, ok2 = false;
    a.password.salt = from_hex(need_text(p, "salt", who), &ok1);
    a.password.hash = from_hex(need_text(p, "hash", who), &ok2);
    if (!ok1 || !ok2 || a.password.salt.empty() || a.password.hash.empty())
      bad(who + ": salt and hash must be hexadecimal");
    if (auto* v = o->if_contains("agent"); v && v->is_string()) a.agent = v->get_string();
    if (auto* v = o->if_contains("stocke"); v && v->is_string()) a.stocke = v->get_string();
    if (auto* v = o->if_contains("credit")) {
      a.credit = v->to_number<double>(ec);
      if (ec) bad(who + ": \"credit\" must be a number");
    }
    if (auto* v = o->if_contains("flags")) {
      if (!v->is_object()) bad(who + ": \"flags\" must be an object");
      for (auto& kv : v->get_object()) a.flags[std::string(kv.key())] = kv.value();
    } else {
      a.offer_all_games();
    }
    if (book.find(a.username)) bad(who + " appears twice");
    book.accounts_.emplace(a.username, std::move(a));
  }
  return book;
}

AccountBook AccountBook::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) bad("cannot open " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  boost::system::error_code ec;
  json::value v = parse_exact(ss.str(), ec);
  if (ec) bad(file.string() + " is not JSON: " + ec.message());
  return from_json(v);
}

namespace {
// Writes all of `text` to `fd`, resuming after a partial write or a signal.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}
}  // namespace

void AccountBook::save(const std::filesystem::path& file) const {
  const std::string text = json::serialize(to_json()) + "\n";
  auto tmp = file;
  tmp += ".tmp";
  auto failed = [&](const std::string& what) {
    std::string why = what + " " + tmp.string() + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    throw std::runtime_error(why);
  };
  // A temporary file left by a killed run, or anything else put in its
  // place, is removed rather than written through; the new one is the
  // owner's alone from the moment it exists.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) failed("cannot create");
  // Every byte is on the disk before the name points at it, so a crash
  // leaves the old file or the new one, each whole.
  if (!write_all(fd, text) || ::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    failed("cannot write");
  }
  if (::close(fd) != 0) failed("cannot write");
  if (::rename(tmp.c_str(), file.c_str()) != 0) failed("cannot rename");
  // And the rename itself is made to last.
  auto dir = file.parent_path();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace orv::stand_in
