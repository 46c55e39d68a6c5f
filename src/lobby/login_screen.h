#pragma once
// login_screen: screen 1, the log-in with its remembered log-in.
//
// The player types a name and a password and presses submit; a good answer of
// the client's own version fills the player record and the lobby flags and
// hands over to the login link, whose "joined" shows the lobby. The name and
// password can be remembered: the name in the `orvanta_remember` store, the
// password only ever in the protected storage.

#include <memory>
#include <string>

#include "platform/scene/display_object.h"
#include "platform/store/key_value_store.h"

namespace orv {
class Clip;
class TextField;
}  // namespace orv

namespace orv::app {

class main_screen;

class login_screen {
 public:
  // The account under which the protected storage keeps the remembered password.
  static constexpr const char* kSecretAccount = "orvanta_remember";

  explicit login_screen(main_screen& main);
  ~login_screen();

  // The artwork of screen 1.
  void build(DisplayObject& root);
  // The set-up's wiring: remember box, submit (armed), version offer.
  void wire();

  void remember_password_fn();
  void login_fn();
  void completed_login_fn(const std::string& answer);
  void login_io_error_fn();
  void login_security_error_fn();
  void downloadnewversion();
  void save_logindetails_fn(const std::string& name, const std::string& password);
  void clear_logindetails_fn();
  void read_logindetails_fn();

  // A refusal or failure: the text into the status line, submit armed again.
  void login_refused(const std::string& text);
  void arm_submit();
  void disarm_submit();
  bool submit_armed() const;

  KeyValueStore* remember_store() { return store_.get(); }

 private:
  void show_status(const std::string& text);
  TextField* field(const char* name);

  main_screen& main_;
  std::unique_ptr<KeyValueStore> store_;
  // The application's first frame is this screen's first showing.
  bool first_showing_ = true;
};

}  // namespace orv::app
