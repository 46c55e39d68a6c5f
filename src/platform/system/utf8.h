#pragma once
// UTF-8 as every reader of the runtime takes it (the JSON reader of the stores
// and the wire above all): well-formed only. Text is made valid where it
// enters a field or a store, so nothing kept can later fail to read back.

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// Decodes the code point at s[i] and moves i past it. What is not a
// well-formed sequence (a stray continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF, a sequence cut short) reads as U+FFFD and
// moves i past its longest ill-formed start, one byte at least.
char32_t utf8_decode(std::string_view s, std::size_t& i);
// Appends c as UTF-8 (U+FFFD for a value that is not a code point).
void utf8_append(std::string& out, char32_t c);
bool is_valid_utf8(std::string_view s);
// s with every ill-formed part replaced by U+FFFD.
std::string valid_utf8(std::string_view s);

}  // namespace orv
