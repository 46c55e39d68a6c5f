/*
 * Each post_form() yields two objects around one shared RecordedRequest: a handle owned by the
 * caller and a record in the log through which the test answers. The handle registers its raw
 * pointer in the record and removes it on cancel or destruction, so an outcome has no way to an
 * owner that has gone. Outcomes pass the pending() check first, which lets at most one through.
 */
#include "tests/support/recording_http.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/trace.h"

namespace orv::test {

class FakeHttpRequest : public HttpRequest {
 public:
  explicit FakeHttpRequest(std::shared_ptr<RecordedRequest> rec) : rec_(std::move(rec)) { rec_->handle_ = this; }
  ~FakeHttpRequest() override { cancel(); }
  void cancel() override {
    // Before an outcome, the null pointer turns the request into an abandoned one; after it, done_
    // stays set and the request still counts as answered.
    if (rec_ && rec_->handle_ == this) rec_->handle_ = nullptr;
  }
  bool pending() const override { return rec_->pending(); }

 private:
  std::shared_ptr<RecordedRequest> rec_;
};

std::string RecordedRequest::field(std::string_view key) const {
  auto v = param_value(fields, key);
  // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with an empty
  // string.
  if (!v) ADD_FAILURE() << "request " << path << " has no form field '" << key << "'";
  return v.value_or("");
}

std::string RecordedRequest::query_value(std::string_view key) const {
  auto v = param_value(query, key);
  if (!v) ADD_FAILURE() << "request " << path << " has no query item '" << key << "'";
  return v.value_or("");
}

void RecordedRequest::respond(const std::string& text) {
  if (!pending()) return;
  // Set before the signal, so a handler that looks at the record finds it answered, and a second
  // outcome from inside the handler is ignored.
  done_ = true;
  // The outcome is traced as the real client traces it.
  trace("http " + path + " answer: " + std::to_string(text.size()) + " bytes");
  handle_->on_complete.emit(text);
}

void RecordedRequest::fail_io(const std::string& why) {
  if (!pending()) return;
  done_ = true;
  trace("http " + path + " I/O error: " + why);
  handle_->on_io_error.emit(why);
}

void RecordedRequest::fail_security(const std::string& why) {
  if (!pending()) return;
  done_ = true;
  trace("http " + path + " security error: " + why);
  handle_->on_security_error.emit(why);
}

std::unique_ptr<HttpRequest> RecordingHttpClient::post_form(std::string_view path, const Params& query,
                                                            const Params& fields) {
  trace_request(path, query, fields);
  auto rec = std::make_shared<RecordedRequest>();
  rec->path = std::string(path);
  rec->query = query;
  rec->fields = fields;
  // The log and the handle both own the record; after clear() the handle alone keeps it alive, so
  // pointers handed out earlier last only as long as that handle.
  log_.push_back(rec);
  return std::make_unique<FakeHttpRequest>(rec);
}

std::vector<RecordedRequest*> RecordingHttpClient::requests() const {
  std::vector<RecordedRequest*> out;
  for (auto& r : log_) out.push_back(r.get());
  return out;
}

std::vector<RecordedRequest*> RecordingHttpClient::requests(std::string_view path) const {
  std::vector<RecordedRequest*> out;
  for (auto& r : log_) {
    if (r->path == path) out.push_back(r.get());
  }
  return out;
}

std::vector<RecordedRequest*> RecordingHttpClient::pending() const {
  std::vector<RecordedRequest*> out;
  for (auto& r : log_) {
    if (r->pending()) out.push_back(r.get());
  }
  return out;
}

RecordedRequest& RecordingHttpClient::last() {
  if (log_.empty()) {
    ADD_FAILURE() << "no request was sent";
    // There is no record to refer to, so the step ends by exception after the failure is noted.
    throw StepNotTaken("no request was sent");
  }
  return *log_.back();
}

RecordedRequest& RecordingHttpClient::last(std::string_view path) {
  // Searched from the newest: after requests to /a, /b and /a, last("/a") gives the third.
  for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
    if ((*it)->path == path) return **it;
  }
  ADD_FAILURE() << "no request to " << path << " was sent";
  throw StepNotTaken("no request to " + std::string(path));
}

}  // namespace orv::test
