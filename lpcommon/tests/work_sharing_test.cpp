// The work threads: every item of a step worked once, step after step.
#include "work_sharing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Hits {
  std::vector<int> rows;
};

void count_rows(const void* job, int first, int last) {
  auto& hits = *static_cast<Hits*>(const_cast<void*>(job));
  for (int i = first; i <= last; ++i) ++hits.rows[i];
}

TEST(WorkThreads, EveryItemOnceAtEveryStep) {
  const int ranges[][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 7}, {1, 100}, {5, 9}};
  for (int count : {2, 3, 4}) {
    WorkThreads threads(count);
    for (const auto& range : ranges) {
      Hits hits;
      hits.rows.assign(range[1] + 1, 0);
      const int pivots = 200;
      for (int pivot = 0; pivot < pivots; ++pivot) {
        threads.run(count_rows, &hits, range[0], range[1]);
      }
      for (int i = 0; i <= range[1]; ++i) {
        EXPECT_EQ(hits.rows[i], i >= range[0] ? pivots : 0)
            << count << " threads, rows " << range[0] << ".." << range[1] << ", row " << i;
      }
    }
  }
}

TEST(WorkSharing, SmallTableStaysOnOneThread) {
  WorkSharing sharing(1000);
  EXPECT_EQ(sharing.thread_count(), 0);
  Hits hits;
  hits.rows.assign(4, 0);
  sharing.run(count_rows, &hits, 1, 3);
  EXPECT_EQ(hits.rows, (std::vector<int>{0, 1, 1, 1}));
}

}  // namespace

namespace {

// The CPU quota of a container, as cgroup v2's cpu.max (or v1's quota and period) gives it.
TEST(WorkSharing, ProcessorsOfACpuQuota) {
  const struct {
    const char* text;
    int processors;
  } cases[] = {{"max 100000", 0},    {"200000 100000", 2}, {"150000 100000", 2},
               {"50000 100000", 1},  {"-1 100000", 0},     {"", 0},
               {"garbage", 0},       {"400000 0", 0},      {"800000 100000", 8},
               {"100000x 100000", 0}};
  for (const auto& c : cases) EXPECT_EQ(quota_processors(c.text), c.processors) << c.text;
}

}  // namespace
