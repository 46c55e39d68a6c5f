#pragma once
// Screenshot tests: the stage drawn offscreen by the software renderer.

#include <string>

namespace orv {
class Stage;
}

namespace orv::test {

// Renders `stage` (1366 x 768) to <name>.png and checks that a picture was
// made. With ORVANTA_SHOTS set to a directory the picture is kept there for a
// look; otherwise it goes to the temporary folder and is removed.
void shoot_stage(const Stage& stage, const std::string& name);

}  // namespace orv::test
