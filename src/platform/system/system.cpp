#include "platform/system/system.h"

#include <SDL.h>

#include <cctype>

#include "platform/system/trace.h"

namespace orv {

bool is_web_address(const std::string& url) {
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  std::size_t after = starts("http://") ? 7 : starts("https://") ? 8 : 0;
  if (after == 0 || url.size() == after) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool SdlSystem::open_url(const std::string& url) {
  if (!is_web_address(url)) {
    trace("open_url refused: not a web address");
    return false;
  }
  trace("open_url " + url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    trace(std::string("open_url failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlSystem::quit() {
  if (on_quit_) {
    on_quit_();
    return;
  }
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void SdlSystem::keep_awake() { SDL_DisableScreenSaver(); }

std::string default_data_dir() {
  char* p = SDL_GetPrefPath("orvanta", "orvanta");
  if (!p) return {};
  std::string dir(p);
  SDL_free(p);
  return dir;
}

}  // namespace orv
