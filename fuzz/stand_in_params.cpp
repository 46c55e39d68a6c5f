// The stand-in's form and query decoding and the masking of its log lines:
// a secret's value never survives redaction.

#include "fuzz/fuzz_input.h"
#include "stand_in/params.h"

using namespace orv::stand_in;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::fuzz::Input in(data, size);
  std::string_view text = in.rest();
  auto params = Params::parse(text);
  std::string line = params.redacted();
  for (auto& [k, v] : params.items())
    if (is_secret_name(k) && v.size() > 3 && line.find("=" + v) != std::string::npos &&
        Params::parse(line).get(k) == v)
      orv::fuzz::broken();
  (void)percent_decode(text, true);
  (void)percent_decode(text, false);
  (void)redact_json_text(text);
  return 0;
}
