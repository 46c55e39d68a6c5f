#pragma once
// services: the runtime the controller runs on. The application hands it the
// real window, transports and stores; scenario tests hand it doubles.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/loop/loop.h"
#include "platform/media/sound.h"
#include "platform/net/http_client.h"
#include "platform/net/text_socket.h"
#include "platform/scene/stage.h"
#include "platform/store/key_value_store.h"
#include "platform/store/secret_store.h"
#include "platform/system/settings.h"
#include "platform/system/system.h"

namespace orv::app {

struct services {
  Loop& loop;
  Stage& stage;
  SoundBank& sounds;
  HttpClient& http;
  TextSocketFactory& sockets;
  SecretStore& secrets;
  System& system;
  const Settings& settings;
  // Opens a named key-value store (in the data directory).
  std::function<std::unique_ptr<KeyValueStore>(std::string_view name)> open_store;
  // A number drawn uniformly from [0, 1), for the requests' random numbers.
  std::function<double()> random;
  // Stretches the stage over the display (the window's business).
  std::function<void()> fit_stage;
};

}  // namespace orv::app
