// A few threads that share the rows of a large tableau pivot, used only
// while they pay.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Threads made once for a run of pivots and kept until it ends. run() hands
// every thread, the caller included, one slice of the rows first..last (the
// same slice at every pivot, so each thread keeps its rows in its own cache)
// and returns when all are done. Each row is worked by one thread exactly as
// a single thread would work it, so the results are the same to the last bit.
class PivotThreads {
 public:
  using SliceWork = void (*)(const void* job, int first, int last);

  // `count` threads in all, the caller included; count >= 2.
  explicit PivotThreads(int count);
  ~PivotThreads();
  PivotThreads(const PivotThreads&) = delete;
  PivotThreads& operator=(const PivotThreads&) = delete;

  void run(SliceWork work, const void* job, int first, int last);

 private:
  void serve(int index);
  void work_slice(int index) const;

  int count_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  std::atomic<unsigned> generation_{0};
  std::atomic<int> pending_{0};
  std::atomic<bool> stop_{false};
  // Written by run() before a pivot is published, read by the threads after.
  SliceWork work_ = nullptr;
  const void* job_ = nullptr;
  int first_ = 0;
  int last_ = 0;
};

// Decides pivot by pivot whether the rows go to the threads or stay on the
// calling thread. A few pivots are timed each way in turn; the threads are
// kept for the next few hundred pivots when they took well under the lone
// time, otherwise the lone way is kept, for twice as long each time the
// threads lose again. A shared pivot that takes much longer than the lone
// ones did (threads descheduled on a busy machine) ends its turn at once. The threads are made only
// when a tableau is large enough for them to have a chance (about 40,000 entries) and the machine
// has a second processor.
class PivotSharing {
 public:
  // For a tableau of `entries` entries.
  explicit PivotSharing(long entries);

  // Works rows first..last through work(job, first, last), shared or not.
  void run(PivotThreads::SliceWork work, const void* job, int first, int last);

  // The threads in use at all for this tableau (0: never shared).
  int thread_count() const { return count_; }

 private:
  enum class Turn { kTimeAlone, kTimeShared, kAlone, kShared };
  void finish(Turn turn, double seconds);

  int count_ = 0;
  bool always_ = false;  // a test setting: every pivot shared
  std::unique_ptr<PivotThreads> threads_;
  Turn turn_ = Turn::kTimeAlone;
  int left_ = 0;        // pivots left in the turn
  int alone_turn_ = 0;  // the next lone turn's length, doubled while the threads lose
  double alone_ = 0.0;
  double shared_ = 0.0;
};
