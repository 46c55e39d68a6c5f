#pragma once
// Ordered key/value pairs for a request's query and form.
//
// Order is kept because the servers and the tests read requests as they were
// written; a key may repeat. An item with an empty key is written as its value
// alone (a query that is a bare random number, with no key).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct Param {
  std::string key;
  std::string value;
  bool operator==(const Param&) const = default;
};

using Params = std::vector<Param>;

// The value of the first item named key, if any.
std::optional<std::string> param_value(const Params& params, std::string_view key);

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), so
// the result is safe in a query and in an x-www-form-urlencoded body alike.
std::string percent_encode(std::string_view text);

// key=value&key=value with keys and values percent-encoded; an empty key
// writes the encoded value alone.
std::string encode_params(const Params& params);

// The inverse of percent_encode ('+' is read as a space, as forms allow).
// Returns nothing for a malformed escape.
std::optional<std::string> percent_decode(std::string_view text);

// Reads key=value&... back into items (used by servers and tests).
std::optional<Params> decode_params(std::string_view text);

}  // namespace orv
