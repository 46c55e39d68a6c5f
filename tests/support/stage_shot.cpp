/*
 * Renders at 1366 by 768 and takes the file's size as evidence of a real picture.
 */
#include "tests/support/stage_shot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/media/renderer.h"

namespace orv::test {

void shoot_stage(const Stage& stage, const std::string& name) {
  const char* dir = std::getenv("ORVANTA_SHOTS");
  const std::filesystem::path out = dir ? std::filesystem::path(dir) / (name + ".png")
                                        : std::filesystem::temp_directory_path() / ("orvanta-" + name + ".png");
  std::string error;
  // A failed render returns here, before file_size() needs the file; the size check below does not
  // return, so removal still follows.
  ASSERT_TRUE(render_stage_png(stage, 1366, 768, out, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(out), 10000u);
  if (!dir) std::filesystem::remove(out);
}

}  // namespace orv::test
