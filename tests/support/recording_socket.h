#pragma once
// RecordingSocketFactory and RecordedSocket: the TextSocket doubles of the
// scenario tests.
//
// The factory records every socket the code under test makes; each record
// keeps what was asked of the socket (connects, sent messages, closes) and
// lets the test play the server: accept the connection, deliver messages,
// fail it or close it. Events reach the code only while its socket object is
// alive and (for data) connected, as with the real socket.
//
//   auto& sock = sockets.last();
//   sock.connect_ok();
//   EXPECT_EQ(sock.last_sent_json().at("hello"), "join");
//   sock.receive(R"({"messsage":"joined"})");

#include <boost/json.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/text_socket.h"
#include "tests/support/step_not_taken.h"

namespace orv::test {

class FakeTextSocket;

class RecordedSocket {
 public:
  enum class State { idle, connecting, connected, closed_by_client, closed_by_server, failed };

  // The address of the latest connect(), and how many connects there were.
  std::string host;
  std::uint16_t port = 0;
  int connects = 0;
  int client_closes = 0;

  State state() const { return state_; }
  bool connecting() const { return state_ == State::connecting; }
  bool connected() const { return state_ == State::connected; }
  // The code under test destroyed its socket object.
  bool destroyed() const { return handle_ == nullptr; }
  // True when the code under test still listens to data (for "dead link" checks).
  bool listened_to() const;

  // Every message sent so far, as text and as JSON (a text that is not JSON
  // fails the test).
  const std::vector<std::string>& sent() const { return sent_; }
  std::vector<boost::json::value> sent_json() const;
  boost::json::value last_sent_json() const;
  void clear_sent() { sent_.clear(); }

  // Playing the server. Each fails the test when the socket is not in a state
  // where the real one could raise the event.
  void connect_ok();
  void receive(const std::string& text);
  void receive_json(const boost::json::value& json) { receive(boost::json::serialize(json)); }
  void fail_io(const std::string& why = "connection reset");
  void fail_security(const std::string& why = "refused by policy");
  void close_by_server();

 private:
  friend class FakeTextSocket;
  friend class RecordingSocketFactory;
  bool live(const char* what) const;

  FakeTextSocket* handle_ = nullptr;
  State state_ = State::idle;
  std::vector<std::string> sent_;
};

class RecordingSocketFactory : public TextSocketFactory {
 public:
  std::unique_ptr<TextSocket> create() override;

  // Every socket made so far, oldest first.
  std::vector<RecordedSocket*> created() const;
  std::size_t count() const { return log_.size(); }
  // Forgets the sockets the code under test has destroyed.
  void forget_destroyed();
  // The newest socket (connected to port); fails the test (and throws) when none.
  RecordedSocket& last();
  RecordedSocket& last(std::uint16_t port);

 private:
  std::vector<std::shared_ptr<RecordedSocket>> log_;
};

}  // namespace orv::test
