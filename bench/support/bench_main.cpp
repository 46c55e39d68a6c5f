// The main of every bench: Google Benchmark's own, with one difference. A
// bench whose scenario failed (it called SkipWithError, or a step of the
// scenario harness reported a failure while it ran) shows the failure in
// place of its figures, and the program then exits non-zero, so that no
// figure is ever read from a scenario that did not finish.

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/scenario.h"

namespace orv::bench {

namespace {

// A harness report on one line.
std::string one_line(std::string s) {
  for (char& ch : s)
    if (ch == '\n') ch = ' ';
  return s;
}

std::vector<std::string>& failures() {
  static std::vector<std::string> f;
  return f;
}

// Reports of the scenario harness (a missing object, a request never sent)
// are test-part results of no running test: they land here.
int harness_failures_seen = 0;

std::string new_harness_failure() {
  const ::testing::TestResult& r = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
  std::string first;
  for (int i = harness_failures_seen; i < r.total_part_count(); ++i) {
    const auto& part = r.GetTestPartResult(i);
    if (part.failed() && first.empty()) first = one_line(part.message());
  }
  harness_failures_seen = r.total_part_count();
  return first;
}

// The console report, with any run that failed shown as failed.
class FailingReporter : public ::benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    std::vector<Run> runs = reports;
    const std::string harness = new_harness_failure();
    for (Run& run : runs) {
      if (!run.error_occurred && !harness.empty()) {
        run.error_occurred = true;
        run.error_message = "the scenario failed: " + harness;
      }
      if (run.error_occurred) {
        run.counters.clear();
        failures().push_back(run.benchmark_name() + ": " + run.error_message);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

std::string harness_failure() {
  const ::testing::TestResult& r = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
  for (int i = 0; i < r.total_part_count(); ++i) {
    if (r.GetTestPartResult(i).failed()) return one_line(r.GetTestPartResult(i).message());
  }
  return "";
}

}  // namespace orv::bench

int main(int argc, char** argv) {
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  orv::bench::FailingReporter reporter;
  ::benchmark::RunSpecifiedBenchmarks(&reporter);
  ::benchmark::Shutdown();
  auto& failed = orv::bench::failures();
  for (const auto& f : failed) std::fprintf(stderr, "FAILED %s\n", f.c_str());
  return failed.empty() ? 0 : 1;
}
