#pragma once
// JSON reading that keeps every number exactly as written: Boost.JSON's own
// parser may land a long decimal one step off the nearest double, so a file
// read and written again would not keep its numbers.

#include <boost/json.hpp>

#include <string_view>

namespace orv::stand_in {

// The value the text holds; `ec` is set when the text is not one JSON value.
boost::json::value parse_exact(std::string_view text, boost::system::error_code& ec);

}  // namespace orv::stand_in
