#pragma once
// Renders the test stage to <name>.png and checks that a picture was made.
// With ORVANTA_SHOTS set to a directory the picture is kept there for a look;
// otherwise it goes to the temporary directory and is removed again.

#include <string>

#include "platform/scene/stage.h"

namespace orv::test {

void shoot_stage(const Stage& stage, const std::string& name);

}  // namespace orv::test
