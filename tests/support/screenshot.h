#pragma once
// Renders the stage to <name>.png as a player sees it and checks that a
// picture was made. With ORVANTA_SHOTS set to a directory the picture is kept
// there for a look; otherwise it goes to a temporary file that is removed.

#include <string>

#include "platform/scene/stage.h"

namespace orv::test {

void shoot_stage(const Stage& stage, const std::string& name);

}  // namespace orv::test
