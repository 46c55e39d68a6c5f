#include "platform/system/display.h"

#include <SDL.h>

#include "platform/loop/loop.h"

namespace orv {

void keep_display_awake() {
  // The hint covers a window made later; the call, one that is already open.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

bool display_kept_awake() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return !SDL_IsScreenSaverEnabled();
  return !SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE);
}

void end_application(Loop& loop) { loop.quit(); }

}  // namespace orv
