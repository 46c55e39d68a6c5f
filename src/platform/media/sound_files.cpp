/*
 * Finds the packaged sounds on disk, reads their names from a tab-separated list and works out a
 * file's playing time by walking its Ogg pages. The walk decodes no audio: it takes the sample
 * rate from the first page and the final sample position from the last page that has one, then
 * divides.
 */
#include "platform/media/sound_files.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orv {

namespace fs = std::filesystem;

fs::path sounds_dir(const std::string& override_dir) {
  if (!override_dir.empty()) return override_dir;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ORV_SOUNDS_DIR"); env && *env) return env;
  return fs::path(ORV_ASSETS_DIR) / "sounds";
}

std::vector<std::string> read_sound_list(const fs::path& dir) {
  std::vector<std::string> names;
  std::ifstream in(dir / "sounds.tsv");
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      continue;
    }
    auto tab = line.find('\t');
    // A line without a tab gives npos, so the whole line is the name.
    std::string name = line.substr(0, tab);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

namespace {

std::uint64_t le64(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t le32(const unsigned char* p) {
  // The top byte is widened before its shift, as 128 or more would not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

int ogg_vorbis_length_ms(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return -1;
  // Read in one go: this runs for every sound before the first frame.
  const std::streamoff size = in.tellg();
  if (size < 0) return -1;
  std::vector<unsigned char> data(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) return -1;
  // Page header: "OggS", version, type, granule (8 bytes at 6), serial, page
  // number, checksum, segment count (at 26), segment table, then the body.
  constexpr std::size_t kHeader = 27;
  std::uint32_t rate = 0;
  std::int64_t last_granule = -1;
  std::size_t at = 0;
  while (at + kHeader <= data.size()) {
    const unsigned char* p = data.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0) return -1;
    std::size_t segments = p[26];
    if (at + kHeader + segments > data.size()) return -1;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += p[kHeader + i];
    const unsigned char* b = p + kHeader + segments;
    if (at + kHeader + segments + body > data.size()) return -1;
    // A zero rate marks the first page, which must carry the identification packet.
    if (rate == 0) {
      // The identification packet: 1, "vorbis", version (4), channels (1), rate (4).
      if (body < 16 || b[0] != 1 || std::memcmp(b + 1, "vorbis", 6) != 0) return -1;
      rate = le32(b + 12);
      if (rate == 0) return -1;
    }
    std::uint64_t g = le64(p + 6);
    // All bits set means no packet ends on this page, so the earlier position stands.
    if (g != ~std::uint64_t{0}) last_granule = static_cast<std::int64_t>(g);
    at += kHeader + segments + body;
  }
  if (rate == 0 || last_granule < 0) return -1;
  // Adding half the rate rounds to the nearest millisecond: 1000 samples at 44100 Hz give 1022050
  // / 44100 = 23.
  return static_cast<int>((last_granule * 1000 + rate / 2) / rate);
}

}  // namespace orv
