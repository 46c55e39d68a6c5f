#pragma once
// RecordingHttpClient: the HttpClient double of the scenario tests.
//
// Captures every request (path, query, form) and leaves it pending until the
// test answers, fails or drops it, so "answer later" is simply answering when
// the test chooses. A request whose owner has gone is kept in the record but
// can no longer call anyone (respond() on it is a no-op, visible through
// abandoned()).
//
//   auto& req = http.last("/api/login");
//   EXPECT_EQ(req.field("password"), "secret");
//   req.respond(R"({"status":true})");

#include <boost/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "tests/support/step_not_taken.h"

namespace orv::test {

class RecordingHttpClient;

class RecordedRequest {
 public:
  std::string path;
  Params query;
  Params fields;

  // The value of a form field / query item; fails the test when it is missing.
  std::string field(std::string_view key) const;
  std::string query_value(std::string_view key) const;
  bool has_field(std::string_view key) const { return param_value(fields, key).has_value(); }

  // Still waiting for an outcome, and its owner still listens.
  bool pending() const { return handle_ && !done_; }
  // The owner destroyed or cancelled it before any outcome.
  bool abandoned() const { return !handle_ && !done_; }
  // An outcome was delivered.
  bool answered() const { return done_; }

  // Delivers an outcome, if the request is still pending.
  void respond(const std::string& text);
  void respond_json(const boost::json::value& json) { respond(boost::json::serialize(json)); }
  void fail_io(const std::string& why = "connection refused");
  void fail_security(const std::string& why = "refused by policy");

 private:
  friend class RecordingHttpClient;
  friend class FakeHttpRequest;
  HttpRequest* handle_ = nullptr;
  bool done_ = false;
};

class RecordingHttpClient : public HttpClient {
 public:
  std::unique_ptr<HttpRequest> post_form(std::string_view path, const Params& query,
                                         const Params& fields) override;

  // Every request so far, oldest first.
  std::vector<RecordedRequest*> requests() const;
  std::vector<RecordedRequest*> requests(std::string_view path) const;
  std::vector<RecordedRequest*> pending() const;
  std::size_t count(std::string_view path) const { return requests(path).size(); }
  // The newest request (to path); fails the test (and throws) when there is none.
  RecordedRequest& last();
  RecordedRequest& last(std::string_view path);
  // Forgets every request (their handles keep working).
  void clear() { log_.clear(); }

 private:
  std::vector<std::shared_ptr<RecordedRequest>> log_;
};

}  // namespace orv::test
