#pragma once
// Form bodies and queries as the client writes them
// (application/x-www-form-urlencoded), read into ordered name/value pairs, and
// the redaction that keeps secrets out of every log line.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::stand_in {

// Decodes %XX escapes; with `plus_as_space` a '+' is a space. A '%' that does
// not start a valid escape stays as it is.
std::string percent_decode(std::string_view text, bool plus_as_space);

// Ordered name/value pairs. A name may repeat; `get` finds the first.
class Params {
 public:
  using Item = std::pair<std::string, std::string>;

  Params() = default;
  Params(std::initializer_list<Item> items) : items_(items) {}

  // "a=1&b=x+y&flag": names and values decoded, '+' as space; an item without
  // '=' has an empty value, empty items are skipped.
  static Params parse(std::string_view urlencoded);

  const std::string* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  std::string get(std::string_view name, std::string_view fallback = "") const;
  void add(std::string name, std::string value) { items_.emplace_back(std::move(name), std::move(value)); }

  const std::vector<Item>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

  // "a=1&password=***": values of secret names masked, for logs only. Past
  // `max_text` bytes a name or value is cut, and past `max_items` the items
  // are, each with a note of its full size, so any form makes a short line.
  std::string redacted(std::size_t max_text = std::string::npos,
                       std::size_t max_items = std::string::npos) const;

  bool operator==(const Params&) const = default;

 private:
  std::vector<Item> items_;
};

// The names whose values never reach a log: password, api_token, token, api.
bool is_secret_name(std::string_view name);

// A JSON text with the values of secret names masked at any depth; a text
// that is not JSON is replaced by a note of its length.
std::string redact_json_text(std::string_view text);

// How much of one text a log line holds, and of one form's items.
inline constexpr std::size_t kLoggedExcerpt = 300;
inline constexpr std::size_t kLoggedItem = 256;
inline constexpr std::size_t kLoggedItems = 12;

// `text` as it stands when short; else its first `max` bytes and its length,
// so a large text costs a log line of bounded size.
std::string log_excerpt(std::string_view text, std::size_t max = kLoggedExcerpt);

}  // namespace orv::stand_in
