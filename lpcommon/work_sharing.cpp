// A few threads that share the work of one simplex step.
#include "work_sharing.h"

#include <sched.h>   // sched_getaffinity
#include <stdlib.h>  // getloadavg

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Rounds of waiting by spinning before a thread sleeps: steps follow one
// another within microseconds, so a sleeping thread would cost more than it
// saves; between runs and on a loaded machine the threads sleep.
constexpr int kSpinRounds = 4000;
constexpr int kMostThreads = 4;
constexpr long kThreadsFrom = 40000;

// Steps timed each way, and steps the faster way is then kept for: the
// lone way for longer each time the threads lose again, up to kLongestAlone.
constexpr int kTimedSteps = 8;
constexpr int kKeptSteps = 400;
constexpr int kLongestAlone = 12800;
// The threads must take at most this share of the lone time to be used.
constexpr double kSharedMargin = 0.8;
// A shared step this many times slower than a lone one ends its turn.
constexpr double kTooSlow = 2.0;

inline void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// ORDAMEX_THREADS_FROM, when set to a count of entries, replaces the
// size from which steps are shared and shares every step from that size
// on, so that the tests can run small models through the threads.
long forced_from() {
  static const long from = [] {
    const char* text = std::getenv("ORDAMEX_THREADS_FROM");
    if (text == nullptr || *text == '\0') return -1L;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0 ? value : -1L;
  }();
  return from;
}

// The first line of a file, empty when it cannot be read.
std::string first_line(const char* path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

// The processors this process may use: those of the machine, of its
// affinity mask (taskset, a container's cpuset) and of its cgroup's CPU
// quota (a container limited to two processors on a large host).
int usable_processors() {
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int allowed = CPU_COUNT(&mask);
    if (allowed > 0) processors = processors > 0 ? std::min(processors, allowed) : allowed;
  }
  // cgroup v2, then v1.
  int quota = quota_processors(first_line("/sys/fs/cgroup/cpu.max"));
  if (quota == 0) {
    quota = quota_processors(first_line("/sys/fs/cgroup/cpu/cpu.cfs_quota_us") + " " +
                             first_line("/sys/fs/cgroup/cpu/cpu.cfs_period_us"));
  }
  if (quota > 0) processors = std::min(processors, quota);
  return std::max(processors, 1);
}

// The usable processors not busy with other work, by the load average of
// the last minute: on a busy machine threads wait for a processor at every
// step. Read again at every timed turn, since a machine may turn busy in the
// middle of a solve.
int spare_processors() {
  const int processors = usable_processors();
  double load = 0.0;
  if (getloadavg(&load, 1) != 1) return processors;
  return static_cast<int>(processors - load);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int quota_processors(const std::string& quota_and_period) {
  std::istringstream fields(quota_and_period);
  std::string quota;
  long long period = 0;
  if (!(fields >> quota >> period) || period <= 0 || quota == "max") return 0;
  char* end = nullptr;
  const long long limit = std::strtoll(quota.c_str(), &end, 10);
  if (*end != '\0' || limit <= 0) return 0;
  return static_cast<int>(std::max(1LL, (limit + period - 1) / period));
}

WorkThreads::WorkThreads(int count) : count_(count) {
  workers_.reserve(count - 1);
  for (int index = 1; index < count; ++index)
    workers_.emplace_back([this, index] { serve(index); });
}

WorkThreads::~WorkThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_.store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
  }
  start_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkThreads::work_slice(int index) const {
  const long rows = last_ - first_ + 1;
  const int first = first_ + static_cast<int>(rows * index / count_);
  const int last = first_ + static_cast<int>(rows * (index + 1) / count_) - 1;
  if (first <= last) work_(job_, first, last);
}

void WorkThreads::run(SliceWork work, const void* job, int first, int last) {
  work_ = work;
  job_ = job;
  first_ = first;
  last_ = last;
  pending_.store(count_ - 1, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    generation_.fetch_add(1, std::memory_order_release);
  }
  start_.notify_all();
  work_slice(0);
  for (int round = 0; round < kSpinRounds; ++round) {
    if (pending_.load(std::memory_order_acquire) == 0) return;
    pause_briefly();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return pending_.load(std::memory_order_acquire) == 0; });
}

void WorkThreads::serve(int index) {
  unsigned seen = 0;
  for (;;) {
    unsigned now = generation_.load(std::memory_order_acquire);
    for (int round = 0; now == seen && round < kSpinRounds; ++round) {
      pause_briefly();
      now = generation_.load(std::memory_order_acquire);
    }
    if (now == seen) {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return generation_.load(std::memory_order_acquire) != seen; });
      now = generation_.load(std::memory_order_acquire);
    }
    seen = now;
    if (stop_.load(std::memory_order_relaxed)) return;
    work_slice(index);
    // The last thread to finish wakes the caller if it has stopped spinning.
    if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);
      done_.notify_one();
    }
  }
}

WorkSharing::WorkSharing(long entries) {
  const long forced = forced_from();
  const long from = forced >= 0 ? forced : kThreadsFrom;
  if (entries < from) return;
  always_ = forced >= 0;
  count_ = always_ ? std::max(2, std::min(kMostThreads, spare_processors())) : spare_processors();
  count_ = std::min(kMostThreads, count_);
  if (count_ < 2) count_ = 0;
  if (count_ == 0) return;
  threads_ = std::make_unique<WorkThreads>(count_);
  left_ = kTimedSteps;
  alone_turn_ = kKeptSteps;
}

void WorkSharing::run(WorkThreads::SliceWork work, const void* job, int first, int last) {
  if (threads_ == nullptr) {
    work(job, first, last);
    return;
  }
  if (always_) {
    threads_->run(work, job, first, last);
    return;
  }
  const Turn turn = turn_;
  const auto start = std::chrono::steady_clock::now();
  if (turn == Turn::kTimeShared || turn == Turn::kShared) {
    threads_->run(work, job, first, last);
  } else {
    work(job, first, last);
  }
  finish(turn, seconds_since(start));
}

void WorkSharing::finish(Turn turn, double seconds) {
  switch (turn) {
    case Turn::kTimeAlone:
      alone_ += seconds;
      break;
    case Turn::kTimeShared:
      // The first shared step wakes the threads and is not counted.
      if (warming_) {
        warming_ = false;
        return;
      }
      shared_ += seconds;
      // One shared step far slower than the lone ones were loses at once.
      if (seconds > kTooSlow * alone_ / kTimedSteps) {
        shared_ = alone_;
        left_ = 1;
      }
      break;
    case Turn::kShared:
      // A shared step far slower than the lone ones were: back to timing.
      if (seconds > kTooSlow * alone_ / kTimedSteps) left_ = 1;
      break;
    case Turn::kAlone:
      break;
  }
  if (--left_ > 0) return;
  switch (turn) {
    case Turn::kTimeAlone:
      turn_ = Turn::kTimeShared;
      left_ = kTimedSteps;
      shared_ = 0.0;
      warming_ = true;
      return;
    case Turn::kTimeShared:
      if (shared_ < kSharedMargin * alone_) {
        turn_ = Turn::kShared;
        left_ = kKeptSteps;
        alone_turn_ = kKeptSteps;
      } else {
        turn_ = Turn::kAlone;
        left_ = alone_turn_;
        alone_turn_ = std::min(2 * alone_turn_, kLongestAlone);
      }
      return;
    case Turn::kShared:
    case Turn::kAlone:
      turn_ = Turn::kTimeAlone;
      left_ = kTimedSteps;
      alone_ = 0.0;
      // A machine that has turned busy meanwhile has no processors to spare:
      // the threads sit out the next turns until it has.
      if (spare_processors() < count_) {
        turn_ = Turn::kAlone;
        left_ = alone_turn_;
      }
      return;
  }
}
