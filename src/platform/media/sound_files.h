#pragma once
// Where the packaged sounds live and what the list says about them.
//
// The sound bank, its recording double and the tests all read the same list
// (sounds.tsv beside the files) and the same lengths, so a scenario test waits
// exactly as long for a sound as the application does.

#include <filesystem>
#include <string>
#include <vector>

namespace orv {

// The sounds directory: `override_dir` if given, else $ORV_SOUNDS_DIR, else
// the packaged assets.
std::filesystem::path sounds_dir(const std::string& override_dir = {});

// The names listed in `dir`/sounds.tsv, in their order; empty if the list
// cannot be read.
std::vector<std::string> read_sound_list(const std::filesystem::path& dir);

// The file of a packaged sound.
inline std::filesystem::path sound_file(const std::filesystem::path& dir, const std::string& name) {
  return dir / (name + ".ogg");
}

// The length of an Ogg Vorbis file in milliseconds, read from its headers (the
// sample rate of the first page and the sample count of the last), without
// decoding it; -1 if the file is missing or not Ogg Vorbis.
int ogg_vorbis_length_ms(const std::filesystem::path& file);

}  // namespace orv
