// The shell's answers and messages: the log-in answer, the credit answer and
// the login socket's messages, before and after "joined".

#include "fuzz/client_harness.h"
#include "fuzz/fuzz_input.h"

using namespace orv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int kind = in.byte() % 4;
  try {
    fuzz::ClientFixture c;
    if (kind == 0) {  // the log-in answer
      c.type_into("username_txt", "ann");
      c.type_into("password_txt", "pw");
      c.click("submit_btn");
      c.http.last("/api/login").respond(std::string(in.part()));
      if (c.sockets.count() > 0 && c.sockets.last().connecting()) {
        c.sockets.last().connect_ok();
        c.sockets.last().receive(std::string(in.part()));
      }
    } else if (kind == 1) {  // the credit answer
      c.log_in();
      c.http.last("/api/credit").respond(std::string(in.part()));
    } else {  // login socket messages, while logging in (2) or on the lobby (3)
      c.type_into("username_txt", "ann");
      c.type_into("password_txt", "pw");
      c.click("submit_btn");
      c.http.last("/api/login").respond_json(boost::json::value(fuzz::ClientFixture::login_answer()));
      auto& sock = c.sockets.last();
      sock.connect_ok();
      if (kind == 3) sock.receive(R"({"messsage":"joined"})");
      while (!in.empty() && sock.connected()) sock.receive(std::string(in.part()));
    }
    fuzz::play_on(c, in.rest(), 3000);
  } catch (const orv::test::StepNotTaken&) {
  }
  return 0;
}
