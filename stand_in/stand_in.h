#pragma once
// The stand-in operator server: a small real server in place of the
// operator's HTTP API and socket servers, so that the client can be run and
// tested without them. It owns one io_context and does all its work on one
// thread: the caller's (run(), or start() then poll()) or a thread of its own
// (start_background()), in which case the control calls below are safe from
// any thread.
//
// Each family of requests is a service (see services.cpp): it routes its HTTP
// paths with route() and, for a live table, adds a socket server of its own
// with add_socket_server().

#include <boost/asio.hpp>
#include <boost/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "platform/loop/event.h"
#include "stand_in/accounts.h"
#include "stand_in/bounded_log.h"
#include "stand_in/http_server.h"
#include "stand_in/params.h"
#include "stand_in/text_socket_server.h"

namespace orv::stand_in {

class StandIn;

// One API request as a route sees it.
struct ApiRequest {
  std::string method;
  std::string path;        // "/api/login"
  std::string query_text;  // as sent
  Params query;            // decoded
  Params form;             // decoded body
  std::string token;       // the query's api_token, if any
  Account* account;        // the account that token was issued to, else null
  StandIn& stand_in;
  std::string peer = {};   // the client's address
};

// What a route answers: a JSON object, 200 unless said otherwise.
struct ApiAnswer {
  unsigned status = 200;
  boost::json::object body;
  // Set for an answer that comes later (work done off the I/O thread): it is
  // called with the function to give the answer to, on the stand-in's thread.
  std::function<void(std::function<void(ApiAnswer)>)> later = {};
};

using ApiHandler = std::function<ApiAnswer(ApiRequest&)>;

// How the next answer of a path is to go, in place of or around its route.
// A delay and a status keep the route (it runs and its answer goes late or
// with that status); a body or an I/O failure replace it (it does not run).
struct ScriptedAnswer {
  std::chrono::milliseconds delay{0};
  std::optional<unsigned> status;
  std::optional<std::string> body;  // sent as it stands
  bool io_failure = false;          // close the connection without answering

  static ScriptedAnswer delayed(std::chrono::milliseconds d) {
    ScriptedAnswer a;
    a.delay = d;
    return a;
  }
  static ScriptedAnswer with_status(unsigned code) {
    ScriptedAnswer a;
    a.status = code;
    return a;
  }
  static ScriptedAnswer unreadable(std::string text = "<html>") {
    ScriptedAnswer a;
    a.body = std::move(text);
    return a;
  }
  static ScriptedAnswer failure() {
    ScriptedAnswer a;
    a.io_failure = true;
    return a;
  }
  static ScriptedAnswer json(const boost::json::object& o) { return unreadable(boost::json::serialize(o)); }
};

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::string query_text;
  Params query;
  Params form;

  struct Size {
    std::size_t operator()(const ReceivedRequest& r) const {
      std::size_t n = r.method.size() + r.path.size() + r.query_text.size();
      for (auto* p : {&r.query, &r.form})
        for (auto& [k, v] : p->items()) n += k.size() + v.size();
      return n;
    }
  };
};

// Which login connections a control call acts on.
struct LoginPeer {
  enum class By { all, token, id } by = By::all;
  std::string token;
  std::uint64_t id = 0;
  static LoginPeer all() { return {}; }
  static LoginPeer with_token(std::string t) { return {By::token, std::move(t), 0}; }
  static LoginPeer with_id(std::uint64_t i) { return {By::id, {}, i}; }
};

struct LoginConnectionInfo {
  std::uint64_t id = 0;
  bool open = false;
  bool joined = false;
  std::string token;     // of the last accepted join
  std::string username;  // of the last accepted join
  int alive_count = 0;   // keep-alives received
};

struct LoginMessage {
  std::uint64_t connection = 0;
  std::string text;

  struct Size {
    std::size_t operator()(const LoginMessage& m) const { return m.text.size(); }
  };
};

// How much of its traffic the stand-in keeps for tests, each kind apart.
inline constexpr std::size_t kKeptEntries = 10000;
inline constexpr std::size_t kKeptBytes = 16u << 20;

// A part of the stand-in with state of its own (the shell's requests, the
// login socket, each game). Services are made by install_services() and live
// as long as the stand-in.
class Service {
 public:
  virtual ~Service() = default;
  virtual void on_start() {}  // listeners are up
  virtual void on_stop() {}   // before the socket servers close
};

struct StandInOptions {
  std::string host = "127.0.0.1";
  bool allow_remote = false;    // refuse a host that is not loopback unless set
  std::uint16_t http_port = 0;  // 0: a free one
  // Socket ports by server name ("login", and each table's); missing or 0: a
  // free one.
  std::map<std::string, std::uint16_t> socket_ports;
  std::optional<std::filesystem::path> accounts_file;  // read at construction
  // Balances go back to the accounts file at most once in this time, and at
  // a clean stop.
  std::chrono::milliseconds save_interval{250};
  AccountBook accounts;                                // used when no file is given
};

class StandIn {
 public:
  using Options = StandInOptions;

  explicit StandIn(Options options = Options());
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // ---- Running ----
  // Binds every listener; the caller then polls or runs. Throws when a host
  // is refused or a port cannot be bound.
  void start();
  // Runs what is ready without blocking (after start()).
  std::size_t poll();
  // start() if needed, then serves on the calling thread until stop().
  void run();
  // start() and serve on a thread of the stand-in's own.
  void start_background();
  // Sends every socket's farewell, closes everything and, for a background
  // thread, joins it. Safe to call twice and from any thread.
  void stop();

  std::uint16_t http_port() const { return http_.port(); }
  std::uint16_t login_port() const { return socket_port("login"); }
  std::uint16_t socket_port(const std::string& name) const;
  const std::string& host() const { return options_.host; }

  // ---- For services (on the stand-in's thread) ----
  boost::asio::io_context& io() { return io_; }
  // Answers POSTs to `path` ("/api/start"). One handler per path.
  void route(std::string path, ApiHandler handler);
  // Answers POSTs to `path` whose form names `game_id`, before the path's own
  // route: several games share "/api/init" and "/api/bet".
  void route_game(std::string path, std::string game_id, ApiHandler handler);
  // A socket server on the port named `name` in Options::socket_ports, started
  // with the stand-in; `farewell` (if not empty) goes to each of its
  // connections at shutdown. Call before start().
  TextSocketServer& add_socket_server(const std::string& name, std::string farewell = "");
  TextSocketServer* socket_server(const std::string& name);

  template <class T, class... A>
  T& add_service(A&&... args) {
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *p;
    services_.emplace_back(std::type_index(typeid(T)), std::move(p));
    return ref;
  }
  template <class T>
  T* service() {
    for (auto& [type, s] : services_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

  AccountBook& accounts() { return accounts_; }
  // To be called after every change of a balance: the accounts file (if any)
  // gets it soon after, once the answer that told it has gone out.
  void credit_changed();
  // A fresh token for `account`; every token issued stays valid while the
  // stand-in runs.
  std::string issue_token(Account& account);
  Account* account_by_token(std::string_view token);

  // One line per request and socket event, with secrets masked.
  Event<const std::string&> logged;
  void log(const std::string& line) { logged.emit(line); }

  // ---- Control (any thread) ----
  // Runs `f` on the stand-in's thread and returns its result.
  template <class F>
  auto invoke(F&& f) -> decltype(f()) {
    using R = decltype(f());
    if (!serving_.load() || io_.get_executor().running_in_this_thread()) return f();
    // The task goes inside a plain handler: Asio treats a bare packaged_task
    // as a completion token and would take its future itself. Should the
    // handler be dropped unrun, the dropped task breaks its promise.
    auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
    auto done = task->get_future();
    boost::asio::post(io_, [task = std::move(task)] { (*task)(); });
    return done.get();
  }
  // Waits until `pred` (run on the stand-in's thread) holds; polls when the
  // stand-in has no thread of its own. False on time-out.
  bool wait_until(const std::function<bool()>& pred,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Scripts the next answer of `path`; several queue up in order.
  void script(const std::string& path, ScriptedAnswer answer);
  void clear_scripts();
  std::vector<ReceivedRequest> requests() const;
  std::vector<ReceivedRequest> requests(const std::string& path) const;
  void clear_requests();

  // The log-in answer's `version` ("5.0" unless set; any JSON value, e.g. 5).
  void set_version(boost::json::value version);
  // Adds or re-keys an account while running.
  void add_account(const std::string& username, const std::string& password,
                   std::uint32_t iterations = 1000);
  // Sets one flag to a wire value (1, 0, "1", true); a null value removes the
  // key from the answers.
  void set_flag(const std::string& username, const std::string& key, boost::json::value value);
  void set_flags(const std::string& username, int value);  // all ten
  void set_credit(const std::string& username, double credit);
  std::optional<double> credit(const std::string& username);

  // The login socket.
  std::vector<LoginMessage> login_messages();
  std::vector<LoginConnectionInfo> login_connections();
  // Sends a message (a JSON object, or any text) to the chosen connections;
  // returns how many it went to.
  std::size_t send_login(const LoginPeer& to, const boost::json::object& message);
  std::size_t send_login_text(const LoginPeer& to, std::string text);
  // Closes the chosen connections from the server side (after what is queued).
  std::size_t close_login(const LoginPeer& to);

 private:
  HttpReply dispatch(const HttpIncoming& in);
  const ApiHandler* find_route(const std::string& path, const std::string& game_id) const;
  void begin_shutdown();
  void schedule_save();
  // Writes each account's balance into the accounts file, keeping all else
  // the file holds (passwords, flags, accounts added to it meanwhile).
  void save_credits();

  Options options_;
  boost::asio::io_context io_;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
  AccountBook accounts_;
  AccountBook on_disk_;  // the accounts file as last read or written
  boost::asio::steady_timer save_timer_{io_};
  std::chrono::steady_clock::time_point last_save_ = std::chrono::steady_clock::time_point::min();
  bool unsaved_ = false;
  bool save_pending_ = false;
  HttpServer http_;
  std::map<std::string, ApiHandler> routes_;
  std::map<std::pair<std::string, std::string>, ApiHandler> game_routes_;  // (path, game_id)
  struct SocketEntry {
    std::unique_ptr<TextSocketServer> server;
    std::string farewell;
  };
  std::map<std::string, SocketEntry> sockets_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
  std::map<std::string, Account*> tokens_;
  std::map<std::string, std::deque<ScriptedAnswer>> scripts_;
  BoundedLog<ReceivedRequest, ReceivedRequest::Size> requests_{kKeptEntries, kKeptBytes};

  enum class State { idle, started, stopping, stopped };
  State state_ = State::idle;
  std::atomic<bool> serving_{false};  // a thread is inside io_.run()
  std::thread thread_;
};

// Makes every service (services.cpp); each game adds its line there.
void install_services(StandIn& stand_in);

}  // namespace orv::stand_in
