#include "tests/support/client_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

#include "lobby/login_link.h"
#include "platform/scene/text_field.h"

namespace orv::test {

namespace {
std::filesystem::path fresh_dir() {
  static std::atomic<int> n{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("orvanta-client-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

ClientFixture::ClientFixture(bool start) : data_dir(fresh_dir()) {
  settings.api_host = "api.test";
  if (start) start_client();
}

ClientFixture::~ClientFixture() {
  stop_client();
  for (const auto& name : sounds.unknown()) ADD_FAILURE() << "a sound that is not packaged: " << name;
  std::error_code ec;
  std::filesystem::remove_all(data_dir, ec);
}

void ClientFixture::start_client(bool show) {
  platform = std::make_unique<app::services>(app::services{
      t.loop, t.stage, sounds, http, sockets, secrets, system, settings,
      [this](std::string_view name) { return KeyValueStore::open(data_dir, name); },
      [] { return 0.25; }, [this] { ++fits; }});
  main = std::make_unique<app::main_screen>(*platform);
  if (show) main->start();
}

void ClientFixture::stop_client() {
  main.reset();
  platform.reset();
}

boost::json::object ClientFixture::login_answer(boost::json::object overrides) {
  boost::json::object a{{"status", true},     {"uid", 42},          {"username", "ann"},
                        {"api_token", "tok1"}, {"agent", "ag"},      {"stocke", "st"},
                        {"credit", 150.5},     {"version", "5.0"}};
  for (auto name : app::lobby_flags::kNames) a[name] = 1;
  for (auto& [k, v] : overrides) a[k] = v;
  return a;
}

void ClientFixture::type_into(const std::string& name, const std::string& value) {
  t.click("screen/" + name);
  auto* field = t.get_as<TextField>("screen/" + name);
  if (field) field->set_text("");
  t.type(value);
}

void ClientFixture::log_in(const std::string& name, const std::string& password,
                           boost::json::object answer_overrides) {
  type_into("username_txt", name);
  type_into("password_txt", password);
  click("submit_btn");
  http.last("/api/login").respond_json(boost::json::value(login_answer(std::move(answer_overrides))));
  auto& sock = sockets.last();
  sock.connect_ok();
  sock.receive(R"({"messsage":"joined"})");
  ASSERT_EQ(screen(), 2);
}

}  // namespace orv::test
