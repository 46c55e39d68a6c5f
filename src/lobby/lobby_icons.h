#pragma once
// The ten lobby icons: each a card with a picture of its game and its name,
// drawn about its reference point (the card's centre).

#include <cstddef>
#include <string>

#include "platform/scene/display_object.h"

namespace orv::app {

DisplayObject* add_lobby_icon(DisplayObject& root, const std::string& name, std::size_t index);

}  // namespace orv::app
