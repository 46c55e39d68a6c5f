#pragma once
// What every target does with libFuzzer's bytes: a few leading bytes choose a
// case, the rest is the text under test.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : text_(reinterpret_cast<const char*>(data), size) {}

  // The next byte (0 when none is left), taken off the front.
  std::uint8_t byte() {
    if (text_.empty()) return 0;
    auto b = static_cast<std::uint8_t>(text_.front());
    text_.remove_prefix(1);
    return b;
  }
  // The text up to the next zero byte (or the end), taken off the front.
  std::string_view part() {
    auto zero = text_.find('\0');
    std::string_view out = text_.substr(0, zero);
    text_.remove_prefix(zero == std::string_view::npos ? text_.size() : zero + 1);
    return out;
  }
  std::string_view rest() const { return text_; }
  bool empty() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// A property the target checks failed: libFuzzer records the input.
[[noreturn]] inline void broken() { __builtin_trap(); }

}  // namespace orv::fuzz
