/*
 * The code under test owns a FakeTextSocket, the factory's log keeps the matching RecordedSocket,
 * and both work on the record's state. connect() moves it to connecting and connect_ok() to
 * connected; a close or failure then ends it. The methods that play the server ask live() first,
 * and those that change the state do so before emitting, so handlers see the new state.
 */
#include "tests/support/recording_socket.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/trace.h"

namespace orv::test {

class FakeTextSocket : public TextSocket {
 public:
  explicit FakeTextSocket(std::shared_ptr<RecordedSocket> rec) : rec_(std::move(rec)) { rec_->handle_ = this; }
  ~FakeTextSocket() override {
    // Destroying an open socket sets closed_by_client but does not raise client_closes, which
    // counts explicit close() calls only. An idle or already ended state is kept.
    if (rec_->state_ == RecordedSocket::State::connecting || rec_->state_ == RecordedSocket::State::connected)
      rec_->state_ = RecordedSocket::State::closed_by_client;
    rec_->handle_ = nullptr;
  }

  void connect(const std::string& host, std::uint16_t port) override {
    rec_->host = host;
    rec_->port = port;
    rec_->connects++;
    // Taken from any state, so a failed or closed socket can be connected again under the same
    // record.
    rec_->state_ = RecordedSocket::State::connecting;
  }
  bool send(std::string_view text) override {
    // A refused text, sent too early or holding a zero byte, is neither traced nor recorded.
    if (!connected() || text.find('\0') != std::string_view::npos) return false;
    trace_message("socket sent", text);
    rec_->sent_.emplace_back(text);
    return true;
  }
  void close() override {
    // Closing an idle or ended socket does nothing, so a repeated close() is counted once. No
    // on_closed is emitted here; that signal comes from close_by_server().
    if (rec_->state_ == RecordedSocket::State::connecting || rec_->state_ == RecordedSocket::State::connected) {
      rec_->state_ = RecordedSocket::State::closed_by_client;
      rec_->client_closes++;
    }
  }
  bool connected() const override { return rec_->state_ == RecordedSocket::State::connected; }

 private:
  std::shared_ptr<RecordedSocket> rec_;
};

bool RecordedSocket::listened_to() const { return handle_ && !handle_->on_data.empty(); }

bool RecordedSocket::live(const char* what) const {
  if (!handle_) return false;  // the owner has gone: nobody to tell
  // connect_ok needs connecting and receive needs connected; any other name accepts either. The
  // names are matched as text, so a renamed event would fall into the last case. For example,
  // receive() before connect_ok() fails the test with "state 1".
  bool ok = std::string_view(what) == "connect_ok" ? state_ == State::connecting
            : std::string_view(what) == "receive"  ? state_ == State::connected
                                                   : state_ == State::connecting || state_ == State::connected;
  if (!ok) ADD_FAILURE() << "socket double: " << what << " on a socket in state " << static_cast<int>(state_);
  return ok;
}

std::vector<boost::json::value> RecordedSocket::sent_json() const {
  std::vector<boost::json::value> out;
  for (const auto& s : sent_) {
    boost::system::error_code ec;
    auto v = boost::json::parse(s, ec);
    if (ec) ADD_FAILURE() << "sent message is not JSON: " << s;
    // Added even after a failed parse, so the results keep the same indexes as sent().
    out.push_back(std::move(v));
  }
  return out;
}

boost::json::value RecordedSocket::last_sent_json() const {
  if (sent_.empty()) {
    ADD_FAILURE() << "no message was sent";
    return nullptr;
  }
  boost::system::error_code ec;
  auto v = boost::json::parse(sent_.back(), ec);
  if (ec) ADD_FAILURE() << "sent message is not JSON: " << sent_.back();
  return v;
}

void RecordedSocket::connect_ok() {
  if (!live("connect_ok")) return;
  // Must precede the signal: send() refuses unless connected, and a handler may send its first
  // message at once.
  state_ = State::connected;
  handle_->on_connected.emit();
}

void RecordedSocket::receive(const std::string& text) {
  if (!live("receive")) return;
  trace_message("socket received", text);
  handle_->on_data.emit(text);
}

void RecordedSocket::fail_io(const std::string& why) {
  if (!live("fail_io")) return;
  // With the end recorded first, a handler that closes or destroys the socket does not turn the
  // failure into closed_by_client.
  state_ = State::failed;
  // Traced as the real socket traces its end.
  trace("socket " + why);
  handle_->on_io_error.emit(why);
}

void RecordedSocket::fail_security(const std::string& why) {
  if (!live("fail_security")) return;
  state_ = State::failed;
  trace("socket " + why);
  handle_->on_security_error.emit(why);
}

void RecordedSocket::close_by_server() {
  if (!live("close_by_server")) return;
  state_ = State::closed_by_server;
  trace("socket closed by the server");
  handle_->on_closed.emit();
}

std::unique_ptr<TextSocket> RecordingSocketFactory::create() {
  auto rec = std::make_shared<RecordedSocket>();
  log_.push_back(rec);
  return std::make_unique<FakeTextSocket>(rec);
}

void RecordingSocketFactory::forget_destroyed() {
  // The log is the last owner of such a record, so references obtained earlier from last() or
  // created() become invalid here.
  std::erase_if(log_, [](const auto& r) { return r->destroyed(); });
}

std::vector<RecordedSocket*> RecordingSocketFactory::created() const {
  std::vector<RecordedSocket*> out;
  for (auto& r : log_) out.push_back(r.get());
  return out;
}

RecordedSocket& RecordingSocketFactory::last() {
  if (log_.empty()) {
    ADD_FAILURE() << "no socket was created";
    throw StepNotTaken("no socket was created");
  }
  return *log_.back();
}

RecordedSocket& RecordingSocketFactory::last(std::uint16_t port) {
  for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
    // A socket that connected more than once is found only under its latest port.
    if ((*it)->port == port) return **it;
  }
  ADD_FAILURE() << "no socket was connected to port " << port;
  throw StepNotTaken("no socket on port " + std::to_string(port));
}

}  // namespace orv::test
