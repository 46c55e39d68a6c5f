#pragma once
// The screen helpers of a socket table with a screen of its own: its objects
// are looked up only while that screen is shown, so a message that arrives
// after the player has left touches nothing.

#include <memory>
#include <string>
#include <string_view>

#include "app/main_screen.h"
#include "platform/media/sound.h"
#include "platform/scene/text_field.h"

namespace orv::games::table_kit {

// The named object of `screen`, or null while another screen is shown.
template <class T = DisplayObject>
T* object_on(const app::main_screen& m, int screen, std::string_view name) {
  if (m.current_screen() != screen) return nullptr;
  return m.template object<T>(name);
}

inline void set_text_on(const app::main_screen& m, int screen, std::string_view name, const std::string& text) {
  if (auto* t = object_on<TextField>(m, screen, name)) t->set_text(text);
}

// A sound that could not be made stays silent.
inline void play(const std::unique_ptr<Sound>& s) {
  if (s) s->play();
}

}  // namespace orv::games::table_kit
