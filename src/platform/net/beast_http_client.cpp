/*
 * Sends form POSTs to one configured host and reports the result of an exchange as a single event.
 * post_form checks the address and starts an Exchange, which resolves, connects, writes and reads
 * as a chain of callbacks. Those callbacks keep the exchange alive, while the caller holds a
 * BeastRequest that points at it. The exchange's raw owner pointer joins the two: once it is null,
 * late callbacks return without effect. Exchanges of one client share the resolved addresses.
 */
#include "platform/net/beast_http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cctype>
#include <charconv>
#include <optional>

#include <boost/beast/core/string.hpp>

#include "platform/net/bounded_read.h"
#include "platform/system/trace.h"

namespace orv {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {


// The list leaves out '?', '#', spaces and line breaks, so a path can neither bring its own query
// nor break up the request line.
bool is_path_char(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("-._~!$&'()*+,;=:@/%").find(static_cast<char>(c)) != std::string_view::npos;
}

// A second leading slash is refused because "//name/x" can be read as naming another host. Escapes
// must be complete: in "/a%2" the '%' is at 2 and 2 + 2 reaches the size of 4, so the path is
// refused, while "/a%2F" passes.
bool plain_path(std::string_view p) {
  if (p.empty() || p[0] != '/' || (p.size() > 1 && p[1] == '/')) return false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (!is_path_char(c)) return false;
    if (c == '%' && (i + 2 >= p.size() || !std::isxdigit(static_cast<unsigned char>(p[i + 1])) ||
                     !std::isxdigit(static_cast<unsigned char>(p[i + 2]))))
      return false;
  }
  return true;
}

}  // namespace

// Any colon in the host marks it as an IPv6 address, unless it already starts with a bracket:
// "::1" with port 8080 gives "[::1]:8080".
std::string http_authority(std::string_view host, std::uint16_t port) {
  std::string h(host);
  if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";
  if (port != 80) h += ":" + std::to_string(port);
  return h;
}

std::optional<std::string> http_target(std::string_view path, const Params& query,
                                       std::string_view host, std::uint16_t port) {
  constexpr std::string_view kScheme = "http://";
  if (path.size() >= kScheme.size() && boost::beast::iequals(path.substr(0, kScheme.size()), kScheme)) {
    std::string_view rest = path.substr(kScheme.size());
    std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view name = authority;
    std::uint16_t named_port = 80;
    std::size_t colon = authority.rfind(':');
    std::size_t bracket = authority.rfind(']');
    // Only a colon after the closing bracket starts a port; the last colon in "[::1]" belongs to
    // the address.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
      name = authority.substr(0, colon);
      std::string_view digits = authority.substr(colon + 1);
      // The whole text must be a number that fits 16 bits: an empty port, "80x" and "70000" are
      // all refused.
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), named_port);
      if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    }
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    // An address without a port counts as port 80, so it is refused when the API host listens on
    // another one.
    if (!boost::beast::iequals(name, host) || named_port != port) return std::nullopt;
  }
  if (!plain_path(path)) return std::nullopt;
  std::string target(path);
  if (!query.empty()) target += "?" + encode_params(query);
  return target;
}

// The API host's addresses, shared by the client's exchanges.
struct BeastHttpClient::Endpoints {
  std::optional<tcp::resolver::results_type> results;
};

namespace {

class BeastRequest;

// One exchange. Every asynchronous step holds it alive; the handle that the
// caller owns points at it and detaches itself on cancel or destruction, after
// which the exchange only winds down.
class Exchange : public std::enable_shared_from_this<Exchange> {
 public:
  Exchange(asio::io_context& io, const HttpConfig& config, std::shared_ptr<BeastHttpClient::Endpoints> endpoints)
      : io_(io), config_(config), endpoints_(std::move(endpoints)), resolver_(io), socket_(io), timer_(io) {}

  void attach(BeastRequest* owner) { owner_ = owner; }
  bool attached() const { return owner_ != nullptr; }
  // The request's path, for its trace lines (its query may hold a token).
  void set_path(std::string_view path) { path_ = std::string(path.substr(0, path.find('?'))); }

  void start(std::string target, std::string body) {
    request_.method(http::verb::post);
    request_.target(target);
    request_.version(11);
    request_.set(http::field::host, http_authority(config_.host, config_.port));
    request_.set(http::field::user_agent, "orvanta");
    request_.set(http::field::content_type, "application/x-www-form-urlencoded");
    request_.set(http::field::accept, "application/json, text/plain, */*");
    request_.set(http::field::connection, "close");
    request_.body() = std::move(body);
    // Derives Content-Length from the body, so it has to come after the body is set.
    request_.prepare_payload();

    auto self = shared_from_this();
    timer_.expires_after(config_.timeout);
    // Cancelling the timer completes this wait with an error, which is ignored. An expiry already
    // queued at that moment still arrives without one, and finish() then drops it because the
    // owner is gone.
    timer_.async_wait([self](boost::system::error_code ec) {
      if (!ec) self->fail_io("timed out");
    });
    if (!endpoints_->results) {
      boost::system::error_code not_an_address;
      const auto address = asio::ip::make_address(config_.host, not_an_address);
      if (!not_an_address) {
        endpoints_->results = tcp::resolver::results_type::create(tcp::endpoint(address, config_.port), config_.host,
                                                                  std::to_string(config_.port));
      }
    }
    // Known addresses: the connection starts now, before the caller goes on
    // to build or draw anything.
    if (endpoints_->results) return connect(*endpoints_->results);
    resolver_.async_resolve(config_.host, std::to_string(config_.port),
                            [self](boost::system::error_code ec, tcp::resolver::results_type results) {
                              self->on_resolve(ec, std::move(results));
                            });
  }

  // Posted rather than finished here, so that the security error arrives after post_form has
  // returned and the caller has wired its handlers.
  void refuse(std::string why) {
    auto self = shared_from_this();
    asio::post(io_, [self, why = std::move(why)] { self->finish(Outcome::security, why); });
  }

  // Ends all I/O; no handler of the owner runs afterwards.
  void stop() {
    owner_ = nullptr;
    shutdown();
  }

 private:
  enum class Outcome { complete, io, security };

  void on_resolve(boost::system::error_code ec, tcp::resolver::results_type results) {
    // Cancelled operations still call their handlers; this test, repeated in each step, ends the
    // chain there.
    if (!owner_) return;
    if (ec) return fail_io("cannot resolve " + config_.host + ": " + ec.message());
    endpoints_->results = results;
    connect(results);
  }

  void connect(const tcp::resolver::results_type& results) {
    auto self = shared_from_this();
    asio::async_connect(socket_, results, [self](boost::system::error_code ec, const tcp::endpoint&) {
      self->on_connect(ec);
    });
  }

  void on_connect(boost::system::error_code ec) {
    if (!owner_) return;
    if (ec) {
      // The addresses may have moved: the next request looks them up again.
      endpoints_->results.reset();
      return fail_io("cannot connect: " + ec.message());
    }
    auto self = shared_from_this();
    http::async_write(socket_, request_, [self](boost::system::error_code ec, std::size_t) {
      self->on_write(ec);
    });
  }

  void on_write(boost::system::error_code ec) {
    if (!owner_) return;
    if (ec) return fail_io("send failed: " + ec.message());
    // The parser is built only now and kept as a member, because the read refers to it until its
    // last callback.
    parser_.emplace();
    parser_->body_limit(config_.answer_limit);
    // The deadline set at start still covers the read; the limit covers every
    // byte of it, framing included.
    async_read_bounded(socket_, buffer_, *parser_, config_.answer_limit + kHttpFramingAllowance,
                       [self = shared_from_this()](boost::system::error_code ec) { self->on_read(ec); });
  }

  void on_read(boost::system::error_code ec) {
    if (!owner_) return;
    // The first two errors come from the parser's own limits, the third from async_read_bounded or
    // the full buffer. With the default answer limit the total is 1,048,576 + 65,536 = 1,114,112
    // bytes.
    if (ec == http::error::body_limit || ec == http::error::header_limit ||
        ec == http::error::buffer_overflow)
      return fail_io("answer over the size limit");
    if (ec) return fail_io("receive failed: " + ec.message());
    auto& res = parser_->get();
    unsigned status = res.result_int();
    if (status < 200 || status > 299) return fail_io("HTTP " + std::to_string(status));
    finish(Outcome::complete, std::move(res.body()));
  }

  void fail_io(std::string why) { finish(Outcome::io, std::move(why)); }

  // Works at any stage and may run twice, as when a handler destroys its request after finish()
  // has already stopped the exchange; errors from a socket that is not open are therefore ignored.
  void shutdown() {
    boost::system::error_code ignored;
    timer_.cancel();
    resolver_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
  }

  void finish(Outcome outcome, std::string text);

  asio::io_context& io_;
  HttpConfig config_;
  std::string path_;
  std::shared_ptr<BeastHttpClient::Endpoints> endpoints_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  asio::steady_timer timer_;
  boost::beast::flat_buffer buffer_{kHttpFramingAllowance};
  // Asynchronous writing uses this object in place, so it must live as long as the exchange.
  http::request<http::string_body> request_;
  std::optional<http::response_parser<http::string_body>> parser_;
  BeastRequest* owner_ = nullptr;
};

class BeastRequest : public HttpRequest {
 public:
  // Attaching happens before the exchange is started or refused; without an owner its callbacks
  // would do nothing.
  explicit BeastRequest(std::shared_ptr<Exchange> ex) : ex_(std::move(ex)) { ex_->attach(this); }
  ~BeastRequest() override { cancel(); }

  void cancel() override {
    if (ex_) ex_->stop();
    ex_.reset();
  }
  // Turns false before the outcome's handlers run, since finish() detaches first, although ex_ is
  // still held then.
  bool pending() const override { return ex_ && ex_->attached(); }

 private:
  std::shared_ptr<Exchange> ex_;
};

// The single exit for all outcomes. Detaching before emitting ensures that one outcome at most is
// delivered, even if the deadline and a read complete together. The local self keeps the exchange
// alive when a handler destroys the request and with it the other reference.
void Exchange::finish(Outcome outcome, std::string text) {
  BeastRequest* owner = owner_;
  if (!owner) return;
  auto self = shared_from_this();
  stop();
  switch (outcome) {
    case Outcome::complete:
      trace("http " + path_ + " answer: " + std::to_string(text.size()) + " bytes");
      owner->on_complete.emit(text);
      break;
    case Outcome::io:
      trace("http " + path_ + " I/O error: " + text);
      owner->on_io_error.emit(text);
      break;
    case Outcome::security:
      trace("http " + path_ + " security error: " + text);
      owner->on_security_error.emit(text);
      break;
  }
  // The owner may be gone by now; nothing below may touch it.
}

}  // namespace

BeastHttpClient::BeastHttpClient(asio::io_context& io, HttpConfig config)
    : io_(io), config_(std::move(config)), endpoints_(std::make_shared<Endpoints>()) {}

// A refused address still yields a request object, so the caller handles it through the same
// events as other failures. An empty configured host refuses every request.
std::unique_ptr<HttpRequest> BeastHttpClient::post_form(std::string_view path, const Params& query,
                                                        const Params& fields) {
  trace_request(path, query, fields);
  auto ex = std::make_shared<Exchange>(io_, config_, endpoints_);
  ex->set_path(path);
  auto req = std::make_unique<BeastRequest>(ex);
  auto target = config_.host.empty() ? std::nullopt : http_target(path, query, config_.host, config_.port);
  if (!target) {
    ex->refuse("address outside the API host refused");
  } else {
    ex->start(std::move(*target), encode_params(fields));
  }
  return req;
}

}  // namespace orv
