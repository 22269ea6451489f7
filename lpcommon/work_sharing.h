// A few threads that share the work of one simplex step (the rows of a
// large tableau pivot, the columns a revised pass prices), used only while
// they pay.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The processors a cgroup's CPU quota allows ("QUOTA PERIOD" in
// microseconds, as cgroup v2's cpu.max or v1's cfs_quota_us and
// cfs_period_us give them), rounded up; 0 when there is no quota ("max",
// -1) or the text is not one.
int quota_processors(const std::string& quota_and_period);

// Threads made once for a run of steps and kept until it ends. run() hands
// every thread, the caller included, one slice of the items first..last
// (rows or columns; the same slice at every step, so each thread keeps its
// items in its own cache) and returns when all are done. Each item is
// worked by one thread exactly as a single thread would work it, so the
// results are the same to the last bit.
class WorkThreads {
 public:
  using SliceWork = void (*)(const void* job, int first, int last);

  // `count` threads in all, the caller included; count >= 2.
  explicit WorkThreads(int count);
  ~WorkThreads();
  WorkThreads(const WorkThreads&) = delete;
  WorkThreads& operator=(const WorkThreads&) = delete;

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
  // Written by run() before a step is published, read by the threads after.
  SliceWork work_ = nullptr;
  const void* job_ = nullptr;
  int first_ = 0;
  int last_ = 0;
};

// Decides step by step whether the items go to the threads or stay on the
// calling thread. A few steps are timed each way in turn; the threads are
// kept for the next few hundred steps when they took well under the lone
// time, otherwise the lone way is kept, for twice as long each time the
// threads lose again. A shared step that takes much longer than the lone
// ones did (threads descheduled on a busy machine) ends its turn at once.
// The threads are made only when a table is large enough for them to have a
// chance (about 40,000 entries) and the machine has processors to spare.
class WorkSharing {
 public:
  // For steps over a table of `entries` entries.
  explicit WorkSharing(long entries);

  // Works items first..last through work(job, first, last), shared or not.
  void run(WorkThreads::SliceWork work, const void* job, int first, int last);

  // The threads in use at all for this table (0: never shared).
  int thread_count() const { return count_; }

 private:
  enum class Turn { kTimeAlone, kTimeShared, kAlone, kShared };
  void finish(Turn turn, double seconds);

  int count_ = 0;
  bool always_ = false;  // a test setting: every step shared
  std::unique_ptr<WorkThreads> threads_;
  Turn turn_ = Turn::kTimeAlone;
  int left_ = 0;          // steps left in the turn
  int alone_turn_ = 0;    // the next lone turn's length, doubled while the threads lose
  bool warming_ = false;  // the next shared step wakes the threads
  double alone_ = 0.0;
  double shared_ = 0.0;
};
