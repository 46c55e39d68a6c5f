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

// Marks every run of a batch that failed as failed, with no counters. The
// console report sees a batch first and reads the harness's new reports;
// the file report (--benchmark_out) then sees the same verdict.
std::string batch_harness_failure;

void mark(std::vector<::benchmark::BenchmarkReporter::Run>& runs, bool first_reporter) {
  if (first_reporter) batch_harness_failure = new_harness_failure();
  for (auto& run : runs) {
    if (!run.error_occurred && !batch_harness_failure.empty()) {
      run.error_occurred = true;
      run.error_message = "the scenario failed: " + batch_harness_failure;
    }
    if (run.error_occurred) {
      run.counters.clear();
      if (first_reporter) failures().push_back(run.benchmark_name() + ": " + run.error_message);
    }
  }
}

template <class Base, bool First>
class Failing : public Base {
 public:
  void ReportRuns(const std::vector<::benchmark::BenchmarkReporter::Run>& reports) override {
    std::vector<::benchmark::BenchmarkReporter::Run> runs = reports;
    mark(runs, First);
    Base::ReportRuns(runs);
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
  // A report to a file too: in the format asked for, with the same verdicts.
  bool to_file = false;
  bool csv = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--benchmark_out=", 0) == 0) to_file = true;
    if (a == "--benchmark_out_format=csv") csv = true;
  }
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  orv::bench::Failing<::benchmark::ConsoleReporter, true> console;
  orv::bench::Failing<::benchmark::JSONReporter, false> json;
  orv::bench::Failing<::benchmark::CSVReporter, false> csv_file;
  ::benchmark::BenchmarkReporter* file = nullptr;
  if (to_file) file = csv ? static_cast<::benchmark::BenchmarkReporter*>(&csv_file) : &json;
  ::benchmark::RunSpecifiedBenchmarks(&console, file);
  ::benchmark::Shutdown();
  auto& failed = orv::bench::failures();
  for (const auto& f : failed) std::fprintf(stderr, "FAILED %s\n", f.c_str());
  return failed.empty() ? 0 : 1;
}
