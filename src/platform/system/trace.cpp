#include "platform/system/trace.h"

#include <boost/json.hpp>
#include <cctype>
#include <cstdio>

namespace orv {

namespace {

bool g_enabled = false;

TraceSink& sink() {
  static TraceSink s;
  return s;
}

constexpr std::string_view kBlank = "***";

void redact_value(boost::json::value& v) {
  if (auto* obj = v.if_object()) {
    for (auto& kv : *obj) {
      if (is_secret_key(kv.key())) {
        kv.value() = kBlank;
      } else {
        redact_value(kv.value());
      }
    }
  } else if (auto* arr = v.if_array()) {
    for (auto& item : *arr) redact_value(item);
  }
}

// Cuts a traced text to kTraceCut bytes, on a character boundary, and says how
// long the whole was.
std::string cut(std::string text, std::size_t whole) {
  if (text.size() <= kTraceCut) return text;
  std::size_t keep = kTraceCut;
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  text.resize(keep);
  return text + "... (cut, " + std::to_string(whole) + " bytes)";
}

}  // namespace

void set_trace_enabled(bool on) { g_enabled = on; }
bool trace_enabled() { return g_enabled; }
void set_trace_sink(TraceSink s) { sink() = std::move(s); }

void trace(std::string_view line) {
  if (!g_enabled) return;
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "orvanta: %.*s\n", static_cast<int>(line.size()), line.data());
  }
}

bool is_secret_key(std::string_view key) {
  static constexpr std::string_view kSecret[] = {"password", "api_token", "token", "api"};
  for (auto s : kSecret) {
    if (s.size() != key.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < s.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) == s[i];
    if (same) return true;
  }
  return false;
}

std::string redact_params(const Params& params) {
  std::string out;
  for (const auto& p : params) {
    if (!out.empty()) out += '&';
    if (!p.key.empty()) out += percent_encode(p.key) + "=";
    out += is_secret_key(p.key) ? std::string(kBlank) : percent_encode(p.value);
  }
  return out;
}

std::string redact_json(std::string_view json_text) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(json_text, ec);
  if (ec) return "<unreadable, " + std::to_string(json_text.size()) + " bytes>";
  redact_value(v);
  return boost::json::serialize(v);
}

void trace_request(std::string_view path, const Params& query, const Params& fields) {
  if (!g_enabled) return;
  std::string line = "POST ";
  line += path;
  if (!query.empty()) line += "?" + redact_params(query);
  std::string form = redact_params(fields);
  const std::size_t whole = form.size();
  line += " form: " + cut(std::move(form), whole);
  trace(line);
}

void trace_message(std::string_view label, std::string_view json_text) {
  if (!g_enabled) return;
  std::string line(label);
  line += ": " + cut(redact_json(json_text), json_text.size());
  trace(line);
}

TraceCapture::TraceCapture() : was_enabled_(g_enabled) {
  set_trace_enabled(true);
  set_trace_sink([this](std::string_view line) {
    text_ += line;
    text_ += '\n';
  });
}

TraceCapture::~TraceCapture() {
  set_trace_sink(nullptr);
  set_trace_enabled(was_enabled_);
}

}  // namespace orv
