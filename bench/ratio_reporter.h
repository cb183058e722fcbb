// A console reporter that keeps each benchmark's time per iteration and its counters (with
// repetitions, their median), so a benchmark's main can print ratios between runs after they are
// done, and the run that feeds it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text, for pasting
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration) {
        seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        for (const auto& [counter, value] : run.counters) {
          counters_[run.benchmark_name()][counter] = value.value;
        }
      } else if (run.aggregate_name == "median") {
        medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        for (const auto& [counter, value] : run.counters) {
          median_counters_[run.run_name.str()][counter] = value.value;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time per iteration in the benchmark's unit; 0 when it did not run.
  double Time(const std::string& name) const {
    for (const auto* times : {&medians_, &seconds_}) {
      if (auto it = times->find(name); it != times->end()) return it->second;
    }
    return 0;
  }
  // A counter of the run (with repetitions, its median); 0 when it did not run.
  double Counter(const std::string& name, const std::string& counter) const {
    for (const auto* counters : {&median_counters_, &counters_}) {
      if (auto it = counters->find(name); it != counters->end()) {
        if (auto value = it->second.find(counter); value != it->second.end()) return value->second;
      }
    }
    return 0;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> medians_;
  std::map<std::string, std::map<std::string, double>> counters_;
  std::map<std::string, std::map<std::string, double>> median_counters_;
};

// Runs the benchmarks that the command line selects, reporting to `reporter`.
inline void RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

}  // namespace bench
