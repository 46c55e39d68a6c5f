// orvanta: the client. Reads the settings, opens the window, shows the log-in
// screen and runs the one loop until the player leaves.

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/main_screen.h"
#include "app/services.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop.h"
#include "platform/media/mixer_sound_bank.h"
#include "platform/media/window.h"
#include "platform/net/asio_text_socket.h"
#include "platform/net/beast_http_client.h"
#include "platform/scene/stage.h"
#include "platform/store/key_value_store.h"
#include "platform/store/libsecret_store.h"
#include "platform/system/settings.h"
#include "platform/system/system.h"
#include "platform/system/trace.h"

int main(int argc, char** argv) {
  orv::SettingsParse parsed = orv::parse_settings(argc, argv);
  if (parsed.status == orv::SettingsParse::Status::help) {
    std::cout << parsed.message;
    return 0;
  }
  if (!parsed.ok()) {
    std::cerr << "orvanta: " << parsed.message << "\n";
    return 2;
  }
  const orv::Settings settings = parsed.settings;
  orv::set_trace_enabled(settings.trace);

  orv::SteadyClock clock;
  orv::Loop loop(clock);
  orv::Stage stage(loop);

  std::unique_ptr<orv::Window> window;
  try {
    orv::Window::Options options;
    options.fullscreen = !settings.windowed;
    window = std::make_unique<orv::Window>(loop, stage, options);
  } catch (const std::exception& e) {
    std::cerr << "orvanta: cannot open the window: " << e.what() << "\n";
    return 1;
  }

  orv::MixerSoundBank sounds(loop);
  orv::BeastHttpClient http(loop.io(), orv::HttpConfig{settings.api_host, settings.http_port});
  orv::AsioTextSocketFactory sockets(loop.io(), orv::SocketConfig{settings.api_host});
  orv::LibsecretStore secrets;
  orv::SdlSystem system([&loop] { loop.quit(); });

  const std::filesystem::path data_dir =
      std::filesystem::path(settings.data_dir.empty() ? orv::default_data_dir() : settings.data_dir);
  if (!data_dir.empty()) orv::create_private_directories(data_dir);

  std::mt19937_64 engine(std::random_device{}());
  std::uniform_real_distribution<double> uniform(0.0, 1.0);

  orv::app::services platform{
      loop,
      stage,
      sounds,
      http,
      sockets,
      secrets,
      system,
      settings,
      [&data_dir](std::string_view name) -> std::unique_ptr<orv::KeyValueStore> {
        if (data_dir.empty()) return nullptr;
        return orv::KeyValueStore::open(data_dir, name);
      },
      [&] { return uniform(engine); },
      // The window stretches the stage over the whole display, and again at
      // every change of its size.
      [&stage] { stage.mark_changed(); },
  };

  {
    orv::app::main_screen main(platform);
    main.start();
    loop.run();
  }
  // The controller (and with it the remembered log-in's store) is gone here:
  // a normal exit has written what it keeps.
  return 0;
}
