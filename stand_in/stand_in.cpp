#include "stand_in/stand_in.h"

#include <stdexcept>

#include "stand_in/json_util.h"
#include "stand_in/login_service.h"
#include "stand_in/shell_api.h"

namespace orv::stand_in {

namespace asio = boost::asio;
namespace json = boost::json;

namespace {
asio::ip::address checked_address(const StandIn::Options& o) {
  boost::system::error_code ec;
  auto address = asio::ip::make_address(o.host, ec);
  if (ec) throw std::invalid_argument("not an IP address: " + o.host);
  if (!address.is_loopback() && !o.allow_remote)
    throw std::invalid_argument("refusing to listen on " + o.host +
                                " (not loopback; allow it explicitly)");
  return address;
}
}  // namespace

StandIn::StandIn(Options options)
    : options_(std::move(options)), http_(io_, [this](const HttpIncoming& in) { return dispatch(in); }) {
  if (options_.accounts_file) {
    on_disk_ = AccountBook::load(*options_.accounts_file);
    accounts_ = on_disk_;
  } else {
    accounts_ = std::move(options_.accounts);
  }
  install_services(*this);
}

StandIn::~StandIn() {
  stop();
  // Services may hold connections and timers of the io_context; they go first.
  services_.clear();
  sockets_.clear();
}

std::uint16_t StandIn::socket_port(const std::string& name) const {
  auto it = sockets_.find(name);
  return it == sockets_.end() ? 0 : it->second.server->port();
}

void StandIn::start() {
  if (state_ != State::idle) return;
  auto address = checked_address(options_);
  http_.listen(address, options_.http_port);
  for (auto& [name, entry] : sockets_) {
    auto it = options_.socket_ports.find(name);
    entry.server->listen(address, it == options_.socket_ports.end() ? 0 : it->second);
  }
  state_ = State::started;
  for (auto& [type, s] : services_) s->on_start();
  log("listening on " + options_.host + ": http " + std::to_string(http_port()) + [&] {
    std::string ports;
    for (auto& [name, entry] : sockets_) ports += ", " + name + " " + std::to_string(entry.server->port());
    return ports;
  }());
}

std::size_t StandIn::poll() {
  if (serving_.load()) return 0;
  if (io_.stopped()) io_.restart();
  return io_.poll();
}

void StandIn::run() {
  start();
  if (state_ != State::started) return;
  work_.emplace(io_.get_executor());
  serving_ = true;
  if (io_.stopped()) io_.restart();
  io_.run();
  serving_ = false;
  state_ = State::stopped;
}

void StandIn::start_background() {
  start();
  if (state_ != State::started || thread_.joinable()) return;
  work_.emplace(io_.get_executor());
  serving_ = true;
  if (io_.stopped()) io_.restart();
  thread_ = std::thread([this] { io_.run(); });
}

void StandIn::stop() {
  if (state_ == State::idle) {
    state_ = State::stopped;
    return;
  }
  if (state_ == State::stopped) return;
  if (serving_.load()) {
    if (io_.get_executor().running_in_this_thread()) {
      begin_shutdown();  // run() returns once the farewells are out
      return;
    }
    asio::post(io_, [this] { begin_shutdown(); });
    if (thread_.joinable()) {
      thread_.join();
      serving_ = false;
      state_ = State::stopped;
    }
    return;
  }
  begin_shutdown();
  if (io_.stopped()) io_.restart();
  io_.run_for(std::chrono::seconds(5));
  io_.stop();
  state_ = State::stopped;
}

void StandIn::begin_shutdown() {
  if (state_ != State::started) return;
  state_ = State::stopping;
  for (auto& [type, s] : services_) s->on_stop();
  save_timer_.cancel();
  save_pending_ = false;
  if (unsaved_) save_credits();
  http_.shutdown();
  for (auto& [name, entry] : sockets_) entry.server->shutdown(entry.farewell);
  work_.reset();
  log("stopping");
}

void StandIn::credit_changed() {
  if (!options_.accounts_file) return;
  unsaved_ = true;
  if (state_ == State::started) schedule_save();
  else if (state_ == State::stopping) save_credits();  // the stop's own write is past
}

void StandIn::schedule_save() {
  if (save_pending_) return;
  save_pending_ = true;
  // Posted, never written at once: the answer that made the change is on its
  // way to the client first, so the file never holds a balance nobody was told.
  save_timer_.expires_at(std::max(last_save_ + options_.save_interval, std::chrono::steady_clock::now()));
  save_timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec) return;
    save_pending_ = false;
    if (unsaved_) save_credits();
  });
}

void StandIn::save_credits() {
  const auto& file = *options_.accounts_file;
  last_save_ = std::chrono::steady_clock::now();
  unsaved_ = false;
  // The file is read again so that an account added to it or re-keyed by the
  // tool while the stand-in runs is kept; only balances are written back, so
  // what the running stand-in was told to offer (--games) stays its own.
  AccountBook book = on_disk_;
  try {
    book = AccountBook::load(file);
  } catch (const std::exception& e) {
    log(std::string("accounts file unreadable, writing the last good one back: ") + e.what());
  }
  for (auto& [name, a] : book.accounts())
    if (const Account* live = accounts_.find(name)) a.credit = live->credit;
  try {
    book.save(file);
    on_disk_ = std::move(book);
  } catch (const std::exception& e) {
    // Kept unsaved: the next change or the stop tries again.
    unsaved_ = true;
    log(std::string("balances not saved: ") + e.what());
  }
}

void StandIn::route(std::string path, ApiHandler handler) { routes_[std::move(path)] = std::move(handler); }

void StandIn::route_game(std::string path, std::string game_id, ApiHandler handler) {
  game_routes_[{std::move(path), std::move(game_id)}] = std::move(handler);
}

TextSocketServer& StandIn::add_socket_server(const std::string& name, std::string farewell) {
  if (state_ != State::idle) throw std::logic_error("socket servers are added before start()");
  auto& entry = sockets_[name];
  if (!entry.server) {
    entry.server = std::make_unique<TextSocketServer>(io_, name);
    entry.server->log = [this](const std::string& line) { log(line); };
  }
  entry.farewell = std::move(farewell);
  return *entry.server;
}

TextSocketServer* StandIn::socket_server(const std::string& name) {
  auto it = sockets_.find(name);
  return it == sockets_.end() ? nullptr : it->second.server.get();
}

std::string StandIn::issue_token(Account& account) {
  std::string token;
  do token = random_alnum(32);
  while (tokens_.count(token));
  tokens_[token] = &account;
  return token;
}

Account* StandIn::account_by_token(std::string_view token) {
  if (token.empty()) return nullptr;
  auto it = tokens_.find(std::string(token));
  return it == tokens_.end() ? nullptr : it->second;
}

const ApiHandler* StandIn::find_route(const std::string& path, const std::string& game_id) const {
  if (auto it = game_routes_.find({path, game_id}); it != game_routes_.end()) return &it->second;
  if (auto it = routes_.find(path); it != routes_.end()) return &it->second;
  return nullptr;
}

HttpReply StandIn::dispatch(const HttpIncoming& in) {
  ReceivedRequest rec{in.method, in.path, in.query, Params::parse(in.query), {}};
  bool form_body = in.content_type.empty() ||
                   in.content_type.starts_with("application/x-www-form-urlencoded");
  if (form_body) rec.form = Params::parse(in.body);
  requests_.push(rec);

  std::optional<ScriptedAnswer> script;
  if (auto it = scripts_.find(in.path); it != scripts_.end() && !it->second.empty()) {
    script = std::move(it->second.front());
    it->second.pop_front();
  }

  // Anyone may send a request of a megabyte: the line holds excerpts of each
  // item (a game's stakes list whole, and the game_id after it).
  std::string line = "http " + log_excerpt(in.method, 16) + " " + log_excerpt(in.path, 100);
  if (!rec.query.empty()) line += "?" + rec.query.redacted(kLoggedItem, kLoggedItems);
  if (!rec.form.empty()) line += " form " + rec.form.redacted(kLoggedItem, kLoggedItems);
  const std::string scripted = script ? " (scripted)" : "";
  const auto delay = script ? script->delay : std::chrono::milliseconds(0);

  if (script && (script->io_failure || script->body)) {
    HttpReply reply;
    reply.drop = script->io_failure;
    if (script->body) reply.body = *script->body;
    reply.status = script->status.value_or(200);
    reply.delay = delay;
    log(line + (reply.drop ? std::string(" -> closed unanswered") : " -> " + std::to_string(reply.status)) +
        scripted);
    return reply;
  }
  // A route's answer, now or later, with a script's status and delay.
  auto reply_of = [this, line, scripted, delay](unsigned status, const json::object& body) {
    HttpReply reply;
    reply.status = status;
    reply.body = json::serialize(body);
    reply.delay = delay;
    log(line + " -> " + std::to_string(status) + scripted);
    return reply;
  };
  const ApiHandler* handler = find_route(in.path, rec.form.get("game_id"));
  if (!handler) return reply_of(404, {{"status", false}, {"message", "Unknown request"}});
  if (in.method != "POST") return reply_of(405, {{"status", false}, {"message", "Use POST"}});

  std::string token = rec.query.get("api_token");
  ApiRequest req{in.method, in.path, in.query, rec.query, rec.form, token, account_by_token(token), *this, in.peer};
  ApiAnswer answer = (*handler)(req);
  std::optional<unsigned> forced = script ? script->status : std::nullopt;
  if (!answer.later) return reply_of(forced.value_or(answer.status), answer.body);
  HttpReply reply;
  reply.later = [later = std::move(answer.later), reply_of, forced](std::function<void(HttpReply)> done) {
    later([reply_of, forced, done = std::move(done)](ApiAnswer a) {
      done(reply_of(forced.value_or(a.status), a.body));
    });
  };
  return reply;
}

bool StandIn::wait_until(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (invoke([&] { return pred(); })) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!serving_.load()) poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void StandIn::script(const std::string& path, ScriptedAnswer answer) {
  invoke([&] { scripts_[path].push_back(std::move(answer)); });
}

void StandIn::clear_scripts() {
  invoke([&] { scripts_.clear(); });
}

std::vector<ReceivedRequest> StandIn::requests() const {
  return const_cast<StandIn*>(this)->invoke(
      [&] { return requests_.all(); });
}

std::vector<ReceivedRequest> StandIn::requests(const std::string& path) const {
  return const_cast<StandIn*>(this)->invoke([&] {
    std::vector<ReceivedRequest> out;
    for (auto& r : requests_.entries())
      if (r.path == path) out.push_back(r);
    return out;
  });
}

void StandIn::clear_requests() {
  invoke([&] { requests_.clear(); });
}

void StandIn::set_version(json::value version) {
  invoke([&] { service<ShellApi>()->version = std::move(version); });
}

void StandIn::add_account(const std::string& username, const std::string& password,
                          std::uint32_t iterations) {
  invoke([&] { accounts_.set_password(username, password, iterations); });
}

namespace {
Account& need_account(AccountBook& book, const std::string& username) {
  auto* a = book.find(username);
  if (!a) throw std::invalid_argument("no account " + username);
  return *a;
}
}  // namespace

void StandIn::set_flag(const std::string& username, const std::string& key, json::value value) {
  invoke([&] {
    auto& a = need_account(accounts_, username);
    if (value.is_null())
      a.flags.erase(key);
    else
      a.flags[key] = std::move(value);
  });
}

void StandIn::set_flags(const std::string& username, int value) {
  invoke([&] {
    auto& a = need_account(accounts_, username);
    for (auto key : kLobbyFlagKeys) a.flags[std::string(key)] = value;
  });
}

void StandIn::set_credit(const std::string& username, double credit) {
  invoke([&] {
    need_account(accounts_, username).credit = credit;
    credit_changed();
  });
}

std::optional<double> StandIn::credit(const std::string& username) {
  return invoke([&]() -> std::optional<double> {
    auto* a = accounts_.find(username);
    if (!a) return std::nullopt;
    return a->credit;
  });
}

std::vector<LoginMessage> StandIn::login_messages() {
  return invoke([&] { return service<LoginService>()->messages(); });
}

std::vector<LoginConnectionInfo> StandIn::login_connections() {
  return invoke([&] { return service<LoginService>()->connections(); });
}

std::size_t StandIn::send_login(const LoginPeer& to, const json::object& message) {
  return send_login_text(to, json::serialize(message));
}

std::size_t StandIn::send_login_text(const LoginPeer& to, std::string text) {
  return invoke([&] { return service<LoginService>()->send(to, text); });
}

std::size_t StandIn::close_login(const LoginPeer& to) {
  return invoke([&] { return service<LoginService>()->close(to); });
}

}  // namespace orv::stand_in
