// The LP model as read from a model file, and the dense table it is stored in.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The allocator of a table's cells. A table of a large model is megabytes
// (8.6 MB for netlib's fit1d with its bounds as rows), and filling it took
// one page fault per 4 KB page, 2,100 of them, a sixth of the whole run of
// the fast method on such models. From one huge page (2 MB) on, the cells
// start on a huge-page boundary and the whole huge pages they cover are
// offered to the kernel's transparent huge pages, so a few faults map most
// of the table; the part after the last whole huge page keeps small pages,
// so no memory beyond the table is cleared. Where the kernel keeps huge
// pages for other uses, the table is as before. Under AddressSanitizer the
// cells stay on the heap, where it sees every read past a table's end.
#if defined(__SANITIZE_ADDRESS__)
#define ORDAMEX_TABLES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORDAMEX_TABLES_ON_HEAP 1
#endif
#endif
#ifndef ORDAMEX_TABLES_ON_HEAP
#define ORDAMEX_TABLES_ON_HEAP 0
#endif

template <class T>
struct TableCellAllocator {
  using value_type = T;

  TableCellAllocator() = default;
  template <class U>
  TableCellAllocator(const TableCellAllocator<U>&) {}

  T* allocate(std::size_t count) {
    if (count > std::size_t(-1) / sizeof(T) - kHugePage) throw std::bad_alloc();
    const std::size_t bytes = count * sizeof(T);
    if (ORDAMEX_TABLES_ON_HEAP || bytes < kHugePage) return std::allocator<T>().allocate(count);
    // Mapped with a huge page's room to spare, then cut to the table.
    const std::size_t mapped = bytes + kHugePage;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    char* const first = static_cast<char*>(area);
    const std::size_t lead = (kHugePage - reinterpret_cast<std::uintptr_t>(first) % kHugePage) %
                             kHugePage;
    char* const cells = first + lead;
    const std::size_t kept = whole_pages(bytes);
    if (lead > 0) munmap(first, lead);
    if (mapped - lead > kept) munmap(cells + kept, mapped - lead - kept);
#ifdef MADV_HUGEPAGE
    madvise(cells, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<T*>(cells);
  }
  void deallocate(T* cells, std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (ORDAMEX_TABLES_ON_HEAP || bytes < kHugePage) {
      std::allocator<T>().deallocate(cells, count);
    } else {
      munmap(cells, whole_pages(bytes));
    }
  }
  template <class U>
  bool operator==(const TableCellAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const TableCellAllocator<U>&) const {
    return false;
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  // `bytes` rounded up to whole pages of the machine.
  static std::size_t whole_pages(std::size_t bytes) {
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
  }
};

// Whether values[0 .. count-1] are all 0 or -0: their bits but the signs,
// or'd (a dense row's run of zeros, tested without a branch per entry).
inline bool all_zero(const double* values, int count) {
  std::uint64_t bits = 0;
  for (int k = 0; k < count; ++k) {
    std::uint64_t value_bits;
    std::memcpy(&value_bits, values + k, sizeof value_bits);
    bits |= value_bits;
  }
  return (bits & ~(std::uint64_t{1} << 63)) == 0;
}

// A dense table of doubles addressed as table[row][column], both counted from 0.
class Table {
 public:
  Table() = default;
  Table(int rows, int columns) { resize(rows, columns); }

  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  double* operator[](int row) { return cells_.data() + static_cast<size_t>(row) * columns_; }
  const double* operator[](int row) const {
    return cells_.data() + static_cast<size_t>(row) * columns_;
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<double, TableCellAllocator<double>> cells_;
};

// One model. Lists count from 1; element 0 is unused.
//
// matrix rows: 0 the working objective (filled by the frame), 1..m the
// constraints, m+1..m+k the objective rows in file order. Column 0 holds the
// right-hand side of a constraint (0 in an objective row), columns 1..n the
// coefficients of the variables.
// Whether an objective row is maximised or minimised (kNone: no row, as in
// element 0 of the lists that count from 1).
enum class ObjectiveSense { kNone = 0, kMaximise = 1, kMinimise = 2 };

struct LpModel {
  std::string title;
  int var_count = 0;
  std::vector<std::string> var_name{""};
  int constraint_count = 0;
  int objective_count = 0;
  std::vector<ObjectiveSense> objective_kind{ObjectiveSense::kNone};  // 1..k
  std::vector<char> relation{0};                                      // '<', '=' or '>'
  Table matrix;
  int unrestricted_count = 0;
  std::vector<int> unrestricted{0};
  // The variables of the `int` section, each once, in the order first named.
  int integer_count = 0;
  std::vector<int> integer{0};
};

// Whether variable `j` (1..n) carries an integer condition.
inline bool is_integer_variable(const LpModel& model, int j) {
  for (int f = 1; f <= model.integer_count; ++f) {
    if (model.integer[f] == j) return true;
  }
  return false;
}
