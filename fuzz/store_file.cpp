// The store file as it may be found on disk, and what the store writes back:
// whatever it holds after opening and after a change must read back the same.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "platform/store/key_value_store.h"

namespace fs = std::filesystem;
using namespace orv;

namespace {
const fs::path& dir() {
  static const fs::path d = [] {
    auto p = fs::temp_directory_path() / ("orvanta-fuzz-store-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
  }();
  return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  std::string_view key = in.part();
  std::string_view value = in.part();
  {
    std::ofstream f(dir() / "fuzzed.json", std::ios::binary | std::ios::trunc);
    f << in.rest();
  }
  auto store = KeyValueStore::open(dir(), "fuzzed");
  if (!store) fuzz::broken();
  auto opened = store->entries();
  store->set(key, value);
  auto held = store->entries();
  if (!store->flush()) return 0;
  store.reset();
  auto again = KeyValueStore::open(dir(), "fuzzed");
  if (!again || again->entries() != held) fuzz::broken();
  (void)opened;
  return 0;
}
