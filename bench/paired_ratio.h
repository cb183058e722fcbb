// A ratio between two ways of doing one job on a machine shared with others' builds: the two run
// in turn, A B A B ..., and A/B is taken pair by pair, so a drift of the machine's speed moves
// both of a pair alike. A benchmark runs one pair an iteration (manual time: A's), and reports
// the median of the pairs' ratios, their spread and the load the machine had.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The system's load average over the last minute; 0 where it cannot be read.
inline double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

// Seconds that `work` takes.
template <typename Work>
double SecondsOf(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PairedRatio {
 public:
  // Times `a`, then `b`; `reset` runs after each, untimed. Sets the iteration's time to A's.
  template <typename A, typename B, typename Reset>
  void Pair(benchmark::State& state, const A& a, const B& b, const Reset& reset) {
    loads_.push_back(LoadAverage());
    const double first = SecondsOf(a);
    reset();
    const double second = SecondsOf(b);
    reset();
    if (second > 0) ratios_.push_back(first / second);
    state.SetIterationTime(first);
  }

  // The median, lowest and highest ratio and the median load, as the run's counters.
  void Report(benchmark::State& state) {
    if (ratios_.empty()) return;
    state.counters["ratio"] = Median(ratios_);
    state.counters["low"] = *std::min_element(ratios_.begin(), ratios_.end());
    state.counters["high"] = *std::max_element(ratios_.begin(), ratios_.end());
    state.counters["load"] = Median(loads_);
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  }

  std::vector<double> ratios_, loads_;
};

// How many pairs a paired benchmark runs: QZ_BENCH_PAIRS, else `fallback`.
inline int Pairs(int fallback) {
  const char* pairs = std::getenv("QZ_BENCH_PAIRS");
  return pairs != nullptr && std::atoi(pairs) > 0 ? std::atoi(pairs) : fallback;
}

// Registers a paired benchmark: one pair an iteration, Pairs(9) of them, timed by Pair itself.
inline void RunsInPairs(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(Pairs(9));
}

}  // namespace bench
