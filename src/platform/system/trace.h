#pragma once
// The debug trace: one switch, one sink, and helpers that never let a
// password or a token through.
//
// Off unless turned on (the --trace setting). Lines go to stderr, the
// platform's debug output, unless a test puts its own sink in place. Requests
// and socket messages are traced only through trace_request and trace_message,
// which blank every value whose key names a secret. Each event is traced once,
// by the transport that carries it (the sockets, the HTTP client), never again
// by its callers; a message or a form longer than kTraceCut bytes is traced
// cut, with its whole length, so a flood of big messages cannot fill a disk.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/params.h"

namespace orv {

using TraceSink = std::function<void(std::string_view line)>;

// The most of a message's or a form's text that one trace line shows.
constexpr std::size_t kTraceCut = 300;

void set_trace_enabled(bool on);
bool trace_enabled();
// nullptr puts stderr back.
void set_trace_sink(TraceSink sink);

// One line, as it stands: never pass it a request or a message.
void trace(std::string_view line);
// "POST path?query form: fields", with secret values blanked.
void trace_request(std::string_view path, const Params& query, const Params& fields);
// "label: json", with secret values blanked at any depth. A text that does not
// read as JSON is traced by its length only, since its secrets cannot be found.
void trace_message(std::string_view label, std::string_view json_text);

// True for the keys whose values are never traced (password, api_token, token,
// api; any letter case).
bool is_secret_key(std::string_view key);
std::string redact_params(const Params& params);
std::string redact_json(std::string_view json_text);

// Turns the trace on for a scope and collects its lines; for tests.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool was_enabled_;
};

}  // namespace orv
