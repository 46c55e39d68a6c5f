// The number and text rules every answer goes through: reading numbers from
// texts and wire values, and writing them back as shortest decimals.

#include <cmath>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "net/number_text.h"
#include "net/wire_value.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  // A double from the raw bytes: its shortest decimal reads back as itself.
  if (size >= sizeof(double)) {
    double d;
    std::memcpy(&d, data, sizeof d);
    std::string text = net::shortest_decimal(d);
    double back = net::number_from_text(text);
    if (std::isfinite(d) && back != d) fuzz::broken();
    if (std::isnan(d) != std::isnan(back) && text != "Infinity" && text != "-Infinity") fuzz::broken();
  }
  std::string_view text = in.rest();
  double v = net::number_from_text(text);
  if (std::isfinite(v) && net::number_from_text(net::shortest_decimal(v)) != v) fuzz::broken();
  (void)net::parse_decimal(text);
  if (auto o = net::read_object(text)) {
    std::vector<double> numbers;
    for (auto& kv : *o) {
      numbers.push_back(net::to_number(kv.value()));
      (void)net::number_at(*o, kv.key());
      (void)net::loose_true(&kv.value());
      (void)net::loose_false(&kv.value());
      (void)net::strict_true(&kv.value());
      (void)net::version_matches(&kv.value(), "5.0");
      (void)net::text_at(*o, kv.key());
    }
    (void)net::shortest_decimal_list(numbers);
  }
  return 0;
}
