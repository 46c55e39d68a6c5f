// The command line: flags split at zero bytes.

#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/system/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::fuzz::Input in(data, size);
  std::vector<std::string> args{"orvanta"};
  while (!in.empty() && args.size() < 64) args.emplace_back(in.part());
  auto parsed = orv::parse_settings(args);
  (void)parsed;
  return 0;
}
