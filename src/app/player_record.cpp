/*
 * A linear scan of kNames finds a flag's index, which also serves for values_; an unknown name
 * counts as off.
 */
#include "app/player_record.h"

namespace orv::app {

double* lobby_flags::find(std::string_view name) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (kNames[i] == name) return &values_[i];
  return nullptr;
}

bool lobby_flags::on(std::string_view name) const {
  for (std::size_t i = 0; i < kCount; ++i)
    if (kNames[i] == name) return on(i);
  return false;
}

}  // namespace orv::app
