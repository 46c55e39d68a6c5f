#pragma once
// A TCP server for text messages each ended by one zero byte: the framing of
// the login socket and of every live table's socket. Each table's service
// owns one of these on a port of its own and reacts to its events; the server
// itself knows nothing of what the texts mean.
//
// Everything runs on the io_context's one thread. A connection ends once:
// `closed` fires for every end (peer, error, a close by the service or the
// server's shutdown).

#include <boost/asio.hpp>

#include <any>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/event.h"
#include "stand_in/params.h"

namespace orv::stand_in {

class TextSocketServer {
 public:
  // A message longer than this (without its zero byte) ends the connection.
  static constexpr std::size_t kMaxMessage = 1 << 20;
  // A peer that leaves this much unread is not reading: its connection ends.
  static constexpr std::size_t kMaxQueued = 4 << 20;

  class Connection : public std::enable_shared_from_this<Connection> {
   public:
    std::uint64_t id() const { return id_; }
    bool open() const { return open_ && !closing_; }
    const std::string& peer() const { return peer_; }

    // Queues `text` and its zero byte; nothing happens once closing began.
    void send(std::string text);
    // Ends the connection once the queued texts have gone.
    void close();
    // Ends the connection at once, dropping what is queued.
    void abort();
    // Marks the connection as a known player's (its join was accepted): only
    // then is its traffic described beyond the line of its arrival, so a
    // stranger cannot fill the log.
    void name_player(std::string username) { player_ = std::move(username); }
    const std::string& player() const { return player_; }

    // A service's own per-connection state.
    std::any state;

   private:
    friend class TextSocketServer;
    Connection(TextSocketServer& server, boost::asio::ip::tcp::socket socket, std::uint64_t id);
    void start();
    void read();
    void on_read(const boost::system::error_code& ec, std::size_t n);
    void write();
    void finish_send_side();
    void end();

    TextSocketServer* server_;
    boost::asio::ip::tcp::socket socket_;
    void arm_idle();

    boost::asio::steady_timer linger_;
    boost::asio::steady_timer idle_;
    std::uint64_t id_;
    std::string peer_;
    std::string address_;  // the peer's address without its port
    std::chrono::steady_clock::time_point last_heard_;  // its arrival or its last message
    std::string player_;
    std::string pending_;
    std::array<char, 16384> buf_{};
    std::deque<std::string> out_;
    std::size_t queued_ = 0;  // bytes in out_
    bool writing_ = false;
    bool open_ = true;
    bool closing_ = false;
  };
  using ConnectionPtr = std::shared_ptr<Connection>;

  TextSocketServer(boost::asio::io_context& io, std::string name);
  ~TextSocketServer();
  TextSocketServer(const TextSocketServer&) = delete;
  TextSocketServer& operator=(const TextSocketServer&) = delete;

  // Binds and starts accepting; port 0 takes a free one (see `port`).
  void listen(const boost::asio::ip::address& address, std::uint16_t port);
  std::uint16_t port() const { return port_; }
  const std::string& name() const { return name_; }

  // Stops accepting, sends `farewell` (unless empty) to every open connection
  // and closes each once it has gone out.
  void shutdown(const std::string& farewell);

  std::vector<ConnectionPtr> connections() const;  // the open ones
  ConnectionPtr find(std::uint64_t id) const;
  void send_all(const std::string& text);

  // A connection that completes no message for this long is closed (bytes of
  // a message never ended do not count); the login socket's keep-alive comes
  // every 40 seconds, and a table's client speaks at least once a round. Zero:
  // never, for a table that players may watch without a word.
  std::chrono::milliseconds idle_timeout{std::chrono::minutes(5)};
  // At most this many connections in all, and from one address: a new one
  // past either makes room by closing the one that has been silent longest,
  // so silent sockets cannot exhaust the server and none is closed sooner
  // than needed.
  std::size_t max_connections = 128;
  std::size_t max_per_address = 32;
  // How long accepting pauses after a failed accept (at the open-file limit,
  // re-arming at once would spin without serving anybody).
  std::chrono::milliseconds accept_backoff{100};

  Event<Connection&> connected;
  Event<Connection&, const std::string&> message;  // one text, zero byte removed
  Event<Connection&> closed;

  // Where traffic is described (one line each); texts are passed through
  // redact_json_text and cut to an excerpt with their length. A connection
  // that named no player gets only the line of its arrival. Unset: nothing is
  // described.
  std::function<void(const std::string&)> log;

 private:
  void accept();
  // Closes the longest silent connections until one from `address` fits.
  void make_room(const std::string& address);
  void describe(const std::string& line) {
    if (log) log(name_ + " " + line);
  }
  void describe(const Connection& c, const std::string& what) {
    if (!c.player_.empty()) describe("#" + std::to_string(c.id_) + " " + what);
  }
  void describe_text(const Connection& c, const char* direction, const std::string& text) {
    if (log && !c.player_.empty()) describe(c, direction + log_excerpt(redact_json_text(text)));
  }

  std::string name_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer accept_pause_;
  std::uint16_t port_ = 0;
  std::uint64_t next_id_ = 1;
  std::vector<ConnectionPtr> connections_;
  bool stopped_ = false;
};

}  // namespace orv::stand_in
