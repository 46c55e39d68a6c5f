/*
 * Parses JSON text through Boost.JSON's event parser with a handler that builds the value on a
 * stack. Scalars are pushed as they are met, and the end of an array or object folds its members
 * into one value. Doubles take a detour through their own text, so the pieces of a number are
 * collected until its value arrives.
 */
#include "stand_in/exact_json.h"

#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <string>

namespace orv::stand_in {

namespace json = boost::json;

namespace {

// Builds the value as Boost.JSON's parser does, except that a number with a
// fraction or an exponent is read again from its text, correctly rounded.
struct ExactBuilder {
  // -1 becomes the largest size_t, so the handler sets no practical limit on sizes.
  static constexpr std::size_t max_array_size = -1;
  static constexpr std::size_t max_object_size = -1;
  static constexpr std::size_t max_string_size = -1;
  static constexpr std::size_t max_key_size = -1;

  json::value_stack st;
  std::string number;

  using ec_t = boost::system::error_code;
  bool on_document_begin(ec_t&) {
    st.reset();
    return true;
  }
  bool on_document_end(ec_t&) { return true; }
  bool on_array_begin(ec_t&) { return true; }
  // Folds the top n values into one: in [1,[2,3]] the inner end folds 2 and 3, the outer end folds
  // 1 and that array.
  bool on_array_end(std::size_t n, ec_t&) {
    st.push_array(n);
    return true;
  }
  bool on_object_begin(ec_t&) { return true; }
  bool on_object_end(std::size_t n, ec_t&) {
    st.push_object(n);
    return true;
  }
  bool on_string_part(json::string_view s, std::size_t, ec_t&) {
    st.push_chars(s);
    return true;
  }
  bool on_string(json::string_view s, std::size_t, ec_t&) {
    st.push_string(s);
    return true;
  }
  bool on_key_part(json::string_view s, std::size_t, ec_t&) {
    st.push_chars(s);
    return true;
  }
  bool on_key(json::string_view s, std::size_t, ec_t&) {
    st.push_key(s);
    return true;
  }
  // Keeps the earlier pieces of a number that arrives split; the call that delivers its value
  // brings the last piece.
  bool on_number_part(json::string_view s, ec_t&) {
    number.append(s.data(), s.size());
    return true;
  }
  bool on_int64(std::int64_t i, json::string_view, ec_t&) {
    // Integers need no second reading, but collected pieces must go or they would run into the
    // next double's text.
    number.clear();
    st.push_int64(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view, ec_t&) {
    number.clear();
    st.push_uint64(u);
    return true;
  }
  bool on_double(double d, json::string_view s, ec_t&) {
    number.append(s.data(), s.size());
    double exact = d;
    auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), exact);
    // Out of range or not read whole: the parser's own figure stands.
    if (err != std::errc() || end != number.data() + number.size()) exact = d;
    number.clear();
    st.push_double(exact);
    return true;
  }
  bool on_bool(bool b, ec_t&) {
    st.push_bool(b);
    return true;
  }
  bool on_null(ec_t&) {
    st.push_null();
    return true;
  }
  bool on_comment_part(json::string_view, ec_t&) { return true; }
  bool on_comment(json::string_view, ec_t&) { return true; }
};

}  // namespace

json::value parse_exact(std::string_view text, boost::system::error_code& ec) {
  json::basic_parser<ExactBuilder> p(json::parse_options{});
  // The false says no more text will follow, so a value cut short is an error and not a pause.
  std::size_t used = p.write_some(false, text.data(), text.size(), ec);
  // The null returned on failure is also what the text "null" yields, so callers must look at ec.
  if (ec) return nullptr;
  // The parser stops after one value: "1 2" leaves text unread and is refused.
  if (used != text.size() || !p.done()) {
    ec = json::error::extra_data;
    return nullptr;
  }
  return p.handler().st.release();
}

}  // namespace orv::stand_in
