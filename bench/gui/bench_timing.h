#pragma once
// Timing figures of the window benchmarks: a set of samples in milliseconds, summed up.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

struct Timing {
  std::vector<double> samples_ms;

  template <typename Step>
  void measure(int count, Step step) {
    for (int i = 0; i < count; ++i) {
      const auto start = std::chrono::steady_clock::now();
      step(i);
      const auto end = std::chrono::steady_clock::now();
      samples_ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }

  double mean() const {
    double sum = 0;
    for (double s : samples_ms) sum += s;
    return samples_ms.empty() ? 0 : sum / samples_ms.size();
  }
  double percentile(double p) const {
    if (samples_ms.empty()) return 0;
    std::vector<double> sorted = samples_ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<size_t>(p * (sorted.size() - 1))];
  }
  double worst() const {
    return samples_ms.empty() ? 0 : *std::max_element(samples_ms.begin(), samples_ms.end());
  }

  // One line: mean, median, 95th percentile and worst, against the target when there is one
  // (met when the mean and the 95th percentile are under it).
  bool report(const char* what, double target_ms) const {
    const bool met = target_ms <= 0 || (mean() < target_ms && percentile(0.95) < target_ms);
    std::printf("%-44s mean %8.3f ms  median %8.3f  p95 %8.3f  worst %8.3f", what, mean(),
                percentile(0.5), percentile(0.95), worst());
    if (target_ms > 0) {
      std::printf("  target < %g ms: %s", target_ms, met ? "met" : "MISSED");
    }
    std::printf("\n");
    return met;
  }
};
