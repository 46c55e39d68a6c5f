/*
 * Carries texts ended by a zero byte over TCP, in both directions, for many connections at once.
 * Each connection keeps one read pending, cuts what arrives into messages and emits them on the
 * server's `message` event; outgoing texts queue up and are written one at a time. close() lets
 * the queue drain first while abort() discards it, and both finish in end(), which takes the
 * connection off the server's list and emits `closed`. Pending operations hold a shared pointer to
 * their connection, so it can outlive its place in the list and even the server, which is why
 * server_ is tested before use. Nothing is locked: all of it must run on one thread.
 */
#include "stand_in/text_socket_server.h"

#include "stand_in/acceptor.h"

#include <algorithm>

#include "stand_in/params.h"

namespace orv::stand_in {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

TextSocketServer::Connection::Connection(TextSocketServer& server, tcp::socket socket,
                                         std::uint64_t id)
    : server_(&server),
      socket_(std::move(socket)),
      linger_(socket_.get_executor()),
      idle_(socket_.get_executor()),
      id_(id) {
  error_code ec;
  auto ep = socket_.remote_endpoint(ec);
  address_ = ec ? "?" : ep.address().to_string();
  peer_ = ec ? "?" : address_ + ":" + std::to_string(ep.port());
  // A newcomer counts as just heard, so make_room() does not pick it ahead of connections that
  // have been silent for longer.
  last_heard_ = std::chrono::steady_clock::now();
  socket_.set_option(tcp::no_delay(true), ec);
}

// Kept apart from the constructor because shared_from_this() works only once a shared pointer owns
// the object.
void TextSocketServer::Connection::start() {
  arm_idle();
  read();
}

void TextSocketServer::Connection::arm_idle() {
  if (!server_) return;
  if (server_->idle_timeout <= std::chrono::milliseconds::zero()) {
    idle_.cancel();
    return;
  }
  // Setting a new expiry cancels the wait before it, whose handler then sees an error and returns,
  // so only the latest deadline counts.
  idle_.expires_after(server_->idle_timeout);
  idle_.async_wait([self = shared_from_this()](const error_code& ec) {
    if (ec || !self->open_) return;
    if (self->server_) self->server_->describe(*self, "idle, closed");
    self->abort();
  });
}

void TextSocketServer::Connection::read() {
  socket_.async_read_some(asio::buffer(buf_),
                          [self = shared_from_this()](const error_code& ec, std::size_t n) {
                            self->on_read(ec, n);
                          });
}

void TextSocketServer::Connection::on_read(const error_code& ec, std::size_t n) {
  if (!open_) return;
  // The peer closing its side arrives here as an error too, which also ends a lingering close
  // early.
  if (ec) {
    end();
    return;
  }
  if (closing_) {
    // Only waiting for the peer to finish; what it still says is not heard.
    read();
    return;
  }
  // A read may hold part of a message or several. If "ab", a zero byte and "cd" arrive, "ab" is
  // delivered and "cd" stays in pending_ until its own zero byte comes.
  pending_.append(buf_.data(), n);
  std::size_t start = 0;
  bool heard = false;
  for (;;) {
    auto zero = pending_.find('\0', start);
    if (zero == std::string::npos) break;
    std::string text = pending_.substr(start, zero - start);
    start = zero + 1;
    if (text.size() > kMaxMessage) {
      if (server_) server_->describe(*this, "message over the limit");
      abort();
      return;
    }
    // Empty messages are skipped before `heard` is set, so a stream of bare zero bytes does not
    // put off the idle timeout.
    if (text.empty()) continue;
    heard = true;
    if (server_) {
      auto keep = shared_from_this();
      // Noted before the event, since the handler may name the player during it.
      const bool named = !player_.empty();
      if (named) server_->describe_text(*this, "<- ", text);
      server_->message.emit(*this, text);
      // The join that names the player is shown too.
      if (!named && server_) server_->describe_text(*this, "<- ", text);
    }
    // A handler may have ended the connection, in which case the messages behind this one are not
    // delivered.
    if (!open()) return;
  }
  pending_.erase(0, start);
  // Only a whole message shows the peer is there: a trickle of bytes that
  // never ends one does not hold the connection open.
  if (heard) {
    last_heard_ = std::chrono::steady_clock::now();
    arm_idle();
  }
  // The check in the loop sees only finished messages; this one bounds a message whose end has not
  // arrived.
  if (pending_.size() > kMaxMessage) {
    if (server_) server_->describe(*this, "message over the limit");
    abort();
    return;
  }
  read();
}

// Queues a text and starts writing if no write is under way. It can abort the connection and emit
// `closed` before it returns, so callers must not rely on state that a `closed` handler removes.
void TextSocketServer::Connection::send(std::string text) {
  if (!open()) return;
  if (server_) server_->describe_text(*this, "-> ", text);
  text.push_back('\0');
  queued_ += text.size();
  out_.push_back(std::move(text));
  if (queued_ > kMaxQueued) {
    if (server_) server_->describe(*this, "not reading, dropped");
    abort();
    return;
  }
  if (!writing_) write();
}

void TextSocketServer::Connection::write() {
  if (out_.empty()) {
    writing_ = false;
    if (closing_) finish_send_side();
    return;
  }
  writing_ = true;
  // The buffer only refers to the text, so the text stays at the front of the queue until its
  // write has completed.
  asio::async_write(socket_, asio::buffer(out_.front()),
                    [self = shared_from_this()](const error_code& ec, std::size_t) {
                      // abort() has emptied the queue by then, and there would be no front element
                      // to remove.
                      if (!self->open_) return;
                      if (ec) {
                        self->end();
                        return;
                      }
                      self->queued_ -= self->out_.front().size();
                      self->out_.pop_front();
                      self->write();
                    });
}

void TextSocketServer::Connection::close() {
  if (!open()) return;
  closing_ = true;
  // With a write under way, write() does this itself once the queue is empty.
  if (!writing_) finish_send_side();
}

void TextSocketServer::Connection::finish_send_side() {
  // Half-close and wait a little for the peer to close its side: closing at
  // once with unread input would reset the connection and could destroy the
  // last texts before the peer has read them.
  error_code ec;
  socket_.shutdown(tcp::socket::shutdown_send, ec);
  // A peer that never closes its side is cut off after this second.
  linger_.expires_after(std::chrono::seconds(1));
  linger_.async_wait([self = shared_from_this()](const error_code& ec) {
    if (!ec) self->end();
  });
}

void TextSocketServer::Connection::abort() {
  if (!open_) return;
  out_.clear();
  queued_ = 0;
  end();
}

void TextSocketServer::Connection::end() {
  if (!open_) return;
  // Cleared first, so that a nested or later call returns at once and `closed` is emitted only
  // once.
  open_ = false;
  error_code ec;
  linger_.cancel();
  idle_.cancel();
  socket_.close(ec);
  // The list may hold the last other reference, and the object must survive the erase for the
  // event after it.
  auto keep = shared_from_this();
  if (server_) {
    auto* server = server_;
    server->describe(*this, "closed");
    std::erase(server->connections_, keep);
    server->closed.emit(*this);
  }
}

TextSocketServer::TextSocketServer(asio::io_context& io, std::string name)
    : name_(std::move(name)), acceptor_(io), accept_pause_(io) {}

TextSocketServer::~TextSocketServer() {
  error_code ec;
  acceptor_.close(ec);
  auto conns = connections_;
  connections_.clear();
  for (auto& c : conns) {
    // Detached first, so that abort() neither emits events nor touches the list of a server being
    // destroyed.
    c->server_ = nullptr;
    c->abort();
  }
}

void TextSocketServer::listen(const asio::ip::address& address, std::uint16_t port) {
  port_ = open_acceptor(acceptor_, address, port);
  stopped_ = false;
  accept();
}

void TextSocketServer::accept() {
  acceptor_.async_accept([this](const error_code& ec, tcp::socket socket) {
    if (stopped_ || !acceptor_.is_open()) return;
    if (!ec) {
      auto c = ConnectionPtr(new Connection(*this, std::move(socket), next_id_++));
      // Runs before the newcomer joins the list, so it is neither counted nor chosen for closing.
      make_room(c->address_);
      connections_.push_back(c);
      describe("#" + std::to_string(c->id()) + " connected from " + c->peer());
      // This only begins asynchronous work, so no message can be handled before the `connected`
      // handlers have run.
      c->start();
      connected.emit(*c);
    } else if (ec != asio::error::operation_aborted) {
      describe("accept failed (" + ec.message() + "), pausing");
      // An error that persists, such as running out of file descriptors, would otherwise make
      // accept() fail again and again without rest.
      accept_pause_.expires_after(accept_backoff);
      accept_pause_.async_wait([this](const error_code& ec) {
        if (!ec) accept();
      });
      return;
    }
    accept();
  });
}

// Closes the longest silent connections until one more fits, first within the newcomer's address
// and then overall. With a cap of 4 and 4 present, one is closed and the newcomer makes 4 again. A
// cap of 0 is treated as 1.
void TextSocketServer::make_room(const std::string& address) {
  auto longest_silent = [&](bool same_address) {
    ConnectionPtr found;
    std::size_t count = 0;
    for (auto& c : connections_) {
      if (same_address && c->address_ != address) continue;
      ++count;
      if (!found || c->last_heard_ < found->last_heard_) found = c;
    }
    return std::pair{found, count};
  };
  for (bool same_address : {true, false}) {
    const std::size_t cap = same_address ? max_per_address : max_connections;
    while (true) {
      auto [c, count] = longest_silent(same_address);
      if (!c || count < std::max<std::size_t>(cap, 1)) break;
      describe(*c, "silent longest, closed to make room");
      c->abort();
      if (c->open_) break;  // not closed after all: never loop on it
    }
  }
}

void TextSocketServer::shutdown(const std::string& farewell) {
  // Set first, so that an accept that has already completed is dropped by its handler.
  stopped_ = true;
  error_code ec;
  acceptor_.close(ec);
  accept_pause_.cancel();
  for (auto& c : connections()) {
    if (!farewell.empty()) c->send(farewell);
    c->close();
  }
}

// Returns a copy, so callers can send or close while looping even though either may change
// connections_.
std::vector<TextSocketServer::ConnectionPtr> TextSocketServer::connections() const {
  std::vector<ConnectionPtr> out;
  for (auto& c : connections_)
    if (c->open()) out.push_back(c);
  return out;
}

// Unlike connections(), this does not test open(); the result is null when no listed connection
// has the id.
TextSocketServer::ConnectionPtr TextSocketServer::find(std::uint64_t id) const {
  for (auto& c : connections_)
    if (c->id() == id) return c;
  return nullptr;
}

void TextSocketServer::send_all(const std::string& text) {
  for (auto& c : connections()) c->send(text);
}

}  // namespace orv::stand_in
