#pragma once
// System: what the application asks of the device beyond its window: open an
// address in the browser, end the application, keep the display awake.
// Games and the shell reach it through this interface so that tests can
// record the calls.

#include <functional>
#include <string>

namespace orv {

class System {
 public:
  virtual ~System() = default;
  // Opens an http:// or https:// address in the system browser. Any other
  // scheme is refused (false), so a server-sent text cannot launch programs.
  virtual bool open_url(const std::string& url) = 0;
  // Asks the application to end at the end of the current loop turn.
  virtual void quit() = 0;
  // Keeps the display from sleeping while the application runs.
  virtual void keep_awake() = 0;
};

// True for http:// and https:// addresses without control characters or spaces.
bool is_web_address(const std::string& url);

// The SDL implementation. quit() pushes SDL_QUIT unless a quit handler is given
// (the loop may prefer to be told directly).
class SdlSystem : public System {
 public:
  explicit SdlSystem(std::function<void()> on_quit = nullptr) : on_quit_(std::move(on_quit)) {}
  bool open_url(const std::string& url) override;
  void quit() override;
  void keep_awake() override;

 private:
  std::function<void()> on_quit_;
};

// The per-user data directory (SDL_GetPrefPath("orvanta", "orvanta")), created
// if missing; empty when the platform has none.
std::string default_data_dir();

}  // namespace orv
