#pragma once
// The servers send any number either as a JSON number or as a text, and some
// flags as true/false. Every value read from an answer or a message goes
// through these helpers so that one rule decides what it is worth.

#include <boost/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace orv::net {

// What a wire value is worth as a number: a JSON number is itself; a text that
// reads as a decimal number (sign, fraction, exponent, white space around)
// is that number; an empty text and null are 0; true and false are 1 and 0;
// a missing value (nullptr) and anything else are not a number.
double to_number(const boost::json::value* v);
double to_number(const boost::json::value& v);
double number_at(const boost::json::object& o, std::string_view key);

// Reads a whole text as a decimal number; nullopt when it is not one (the
// empty text included).
std::optional<double> parse_decimal(std::string_view text);

// true, the number 1, and a text that reads as 1.
bool loose_true(const boost::json::value* v);
// false, the number 0, a text that reads as 0, and the empty text.
bool loose_false(const boost::json::value* v);
// Only the JSON value true (or false): numbers and texts are other statuses.
bool strict_true(const boost::json::value* v);
bool strict_false(const boost::json::value* v);

// A version on the wire matches ours when it is exactly our text, or a number
// equal to the number our text reads as ("5.0" matches "5.0" and 5, not "5").
bool version_matches(const boost::json::value* v, std::string_view ours);

// What a wire value is worth as a text: a text is itself and a number is its
// shortest decimal (the servers send either for the same field); nullopt for
// anything else.
std::optional<std::string> to_text(const boost::json::value* v);
std::optional<std::string> text_at(const boost::json::object& o, std::string_view key);
// A value shown to the player as the server sent it: a text or a number as
// above, true, false, lists and objects as their JSON; nullopt for null and a
// missing value.
std::optional<std::string> shown_text(const boost::json::value* v);

// Reads an answer or a message; nullopt unless the text is one JSON object.
std::optional<boost::json::object> read_object(std::string_view text);

// Member of an object, or nullptr when the key is missing.
inline const boost::json::value* member(const boost::json::object& o, std::string_view key) {
  return o.if_contains(key);
}

// A number for a sent JSON message: not-a-number goes as null.
boost::json::value json_number(double v);
// The JSON text of a value, every real number in its shortest decimal form
// (642.5, never 6.425E2), as the table servers read the client's figures.
std::string serialize_shortest(const boost::json::value& v);

// A text field of the record that may never have been given a value: null then.
boost::json::value json_text(const std::optional<std::string>& v);

}  // namespace orv::net
