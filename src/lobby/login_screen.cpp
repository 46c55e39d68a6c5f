#include "lobby/login_screen.h"

#include "app/decorations.h"
#include "app/main_screen.h"
#include "lobby/login_link.h"
#include "app/art.h"
#include "net/wire_value.h"
#include "platform/loop/loop.h"
#include "platform/net/http_client.h"
#include "platform/scene/clip.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"
#include "platform/system/trace.h"

namespace orv::app {

login_screen::login_screen(main_screen& main) : main_(main) {
  if (main_.platform().open_store) store_ = main_.platform().open_store("orvanta_remember");
}

login_screen::~login_screen() = default;

TextField* login_screen::field(const char* name) { return main_.object<TextField>(name); }

void login_screen::build(DisplayObject& root) {
  // The felt is the costliest drawing of the screen (a hundred faint lines
  // across all of it): at the start of the application the first frame comes
  // without it and it follows in the next, so the window shows the screen
  // sooner and, a frame later, the very same screen as at any other showing.
  auto* backdrop = art::backdrop(root, 0x0b3d2e, 0x041a13, !first_showing_);
  if (first_showing_) {
    first_showing_ = false;
    Loop& loop = main_.platform().loop;
    Stage& stage = main_.platform().stage;
    // Deferred twice: the first deferred call runs before that turn's frame.
    loop.defer([&loop, &stage, bg = backdrop->ref()] {
      loop.defer([&stage, bg] {
        if (auto* b = bg.get()) art::felt(*b), stage.mark_changed();
      });
    });
  }
  art::title(root, "ORVANTA", 683, 78);
  art::amusement_line(root, 683, 150);
  // The panel is only drawn; every named object stands on the screen itself.
  art::panel(root, 433, 195, 500, 440);

  art::label(root, "User name", 483, 225);
  // Neither field has a maximum: the typed texts are sent unchanged, and a
  // cut password would only fail with no word why.
  art::input_field(root, "username_txt", 483, 255, 400);
  art::label(root, "Password", 483, 320);
  art::input_field(root, "password_txt", 483, 350, 400)->set_password(true);

  auto* remember = root.add<Clip>("remember_btn", 2);
  remember->set_position(483, 420);
  art::check_box(*remember);
  art::label(root, "Remember me", 527, 424);

  art::button(root, "submit_btn", "LOG IN", 483, 480, 400, 64, 0xf1c40f, 0x3a2a00);

  auto* status = art::status_line(root, "error_txt", 453, 566, 460);
  status->set_color(0xffc9bf);

  art::close_button(root, "close_bt", 1316, 50);

  auto* offer = root.add<Clip>("version_available");
  offer->set_position(433, 660);
  art::version_offer(*offer, 500, 70);

  add_ball2_2(root, main_.platform().random)->set_position(170, 620);
  add_symbol15copy2_897(root, main_.platform().random)->set_position(1196, 620);
}

void login_screen::wire() {
  if (auto* remember = main_.object("remember_btn")) remember->on_click.on(this, &login_screen::remember_password_fn);
  arm_submit();
  if (auto* offer = main_.object("version_available")) offer->on_click.on(this, &login_screen::downloadnewversion);
}

void login_screen::arm_submit() {
  if (auto* submit = main_.object("submit_btn")) submit->on_click.on(this, &login_screen::login_fn);
}

void login_screen::disarm_submit() {
  if (auto* submit = main_.object("submit_btn")) submit->on_click.off(this, &login_screen::login_fn);
}

bool login_screen::submit_armed() const {
  auto* submit = main_.screen() ? main_.screen()->try_find("submit_btn") : nullptr;
  return submit && submit->on_click.wired(const_cast<login_screen*>(this), &login_screen::login_fn);
}

void login_screen::show_status(const std::string& text) {
  if (auto* status = field("error_txt")) status->set_text(text);
}

void login_screen::remember_password_fn() {
  auto* remember = main_.object<Clip>("remember_btn");
  if (!remember) return;
  remember->goto_and_stop(remember->current_frame() == 1 ? 2 : 1);
}

void login_screen::login_fn() {
  auto* name_field = field("username_txt");
  auto* password_field = field("password_txt");
  auto* remember = main_.object<Clip>("remember_btn");
  if (!name_field || !password_field) return;
  const std::string name = name_field->text();
  const std::string password = password_field->text();

  // 1.
  show_status("");
  // 2.
  main_.api().send("login", net::api_query::random_only, "",
                   {{"username", name}, {"password", password}, {"dev", main_.record.dev}},
                   {[this](const std::string& a) { completed_login_fn(a); },
                    [this] { login_io_error_fn(); }, [this] { login_security_error_fn(); }});
  // 3. At every submit, before the answer, whatever it will be.
  if (remember && remember->current_frame() == 2) save_logindetails_fn(name, password);
  else clear_logindetails_fn();
  // 4.
  show_status("Loading ... ");
  // 5.
  main_.record.user_name = name;
  // 6.
  password_field->set_text("");
  // 7.
  disarm_submit();
}

void login_screen::completed_login_fn(const std::string& answer) {
  // The answer belongs to the log-in screen that asked; a later screen ignores it.
  if (main_.current_screen() != 1) return;
  auto obj = net::read_object(answer);
  if (!obj) {
    login_refused("Network Error!!!");
    return;
  }
  if (!net::loose_true(net::member(*obj, "status"))) {
    login_refused(net::shown_text(net::member(*obj, "message")).value_or(""));
    return;
  }
  show_status("");
  if (!net::version_matches(net::member(*obj, "version"), main_.record.version_no)) {
    if (auto* offer = main_.object("version_available")) offer->set_visible(true);
    return;
  }
  auto& r = main_.record;
  r.login_uid = net::number_at(*obj, "uid");
  const std::string uname = net::shown_text(net::member(*obj, "username")).value_or("");
  r.user = uname;
  r.user_name = uname;
  r.uid = r.login_uid;
  r.agent_id = net::text_at(*obj, "agent").value_or(r.agent_id);
  r.stock_id = net::text_at(*obj, "stocke").value_or(r.stock_id);
  r.game_balance = net::money_at(*obj, "credit");
  r.api = net::text_at(*obj, "api_token").value_or("");
  for (std::size_t i = 0; i < lobby_flags::kCount; ++i)
    main_.flags[i] = net::number_at(*obj, lobby_flags::kNames[i]);
  main_.link->login_socket_connect();
}

void login_screen::login_io_error_fn() {
  if (main_.current_screen() == 1) login_refused("Network Error!!!");
}

void login_screen::login_security_error_fn() {
  if (main_.current_screen() == 1) login_refused("Network Error!!!");
}

void login_screen::login_refused(const std::string& text) {
  show_status(text);
  arm_submit();
}

void login_screen::downloadnewversion() {
  // The API requests' own host and port, an IPv6 address in its brackets.
  const std::string authority = http_authority(main_.record.server_ip, main_.platform().settings.http_port);
  main_.platform().system.open_url("http://" + authority + "/downloads/orvanta.apk");
}

void login_screen::save_logindetails_fn(const std::string& name, const std::string& password) {
  if (!store_) return;
  if (main_.platform().secrets.store(kSecretAccount, password)) {
    store_->set("username", name);
    store_->set("remember", "true");
  } else {
    // Remembering the name alone would fill it in next time beside an older
    // password: this log-in is not remembered at all.
    trace("the remembered log-in was not kept: the protected storage refused the password");
    main_.platform().secrets.clear(kSecretAccount);
    store_->set("username", " ");
    store_->set("remember", "false");
  }
  store_->flush();
}

void login_screen::clear_logindetails_fn() {
  if (!store_) return;
  store_->set("remember", "false");
  store_->set("username", " ");
  main_.platform().secrets.store(kSecretAccount, " ");
}

void login_screen::read_logindetails_fn() {
  if (!store_) return;
  // A password kept in the clear by an earlier release moves to the protected
  // storage; the plain key goes either way, so it never stays in the clear.
  if (auto plain = store_->get("password")) {
    if (!main_.platform().secrets.store(kSecretAccount, *plain))
      trace("an old remembered password was dropped: no protected storage");
    store_->remove("password");
    store_->flush();
  }
  auto* remember = main_.object<Clip>("remember_btn");
  if (store_->get("remember") == std::optional<std::string>("true")) {
    if (auto* name = field("username_txt")) name->set_text(store_->get("username").value_or(""));
    if (auto* password = field("password_txt"))
      password->set_text(main_.platform().secrets.lookup(kSecretAccount).value_or(""));
    if (remember) remember->goto_and_stop(2);
  } else if (remember) {
    remember->goto_and_stop(1);
  }
}

}  // namespace orv::app
