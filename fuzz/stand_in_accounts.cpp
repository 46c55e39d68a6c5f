// The stand-in's accounts file: one that loads saves and loads back the same.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "stand_in/accounts.h"

namespace fs = std::filesystem;
using namespace orv::stand_in;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The initialiser runs once per process, so every input reuses the same folder. The process id
  // in the name keeps parallel runs apart.
  static const fs::path dir = [] {
    auto p = fs::temp_directory_path() / ("orvanta-fuzz-accounts-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
  }();
  {
    // The block closes the stream before the load below, so the whole input is on disk by then.
    std::ofstream f(dir / "accounts.json", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  AccountBook book;
  try {
    book = AccountBook::load(dir / "accounts.json");
  } catch (const std::runtime_error&) {
    // A refused file is a normal outcome; another exception type would escape.
    return 0;
  }
  book.save(dir / "again.json");
  if (AccountBook::load(dir / "again.json").to_json() != book.to_json()) orv::fuzz::broken();
  return 0;
}
