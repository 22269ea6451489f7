// The results writer: CR LF line ends, fixed formats, no negative zero.
#include "report_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

std::string written(void (*write)(Report&)) {
  const std::string path = test_temp_path("report.txt");
  {
    Report report;
    EXPECT_TRUE(report.open(path));
    write(report);
  }
  return read_file(path);
}

TEST(Report, LineEndsAreCrLf) {
  EXPECT_EQ(written([](Report& r) {
              r.text("a\nb\n\n");
              r.printf("%d\n", 7);
            }),
            "a\r\nb\r\n\r\n7\r\n");
}

TEST(Report, NegativeZeroPrintsAsZeroInTheSameWidth) {
  EXPECT_EQ(written([](Report& r) {
              r.num(" %11.4f", -0.0);
              r.num("%13.4f", -0.00004);
              r.num("%12.4f", -0.00005001);
              r.num("%8.4f", 0.0);
              r.num("%8.4f", -2.5);
            }),
            "      0.0000       0.0000     -0.0001  0.0000 -2.5000");
}

TEST(Report, WrapBreaksBeforeEveryTenthEntry) {
  EXPECT_EQ(written([](Report& r) {
              for (int p = 1; p <= 21; ++p) {
                r.wrap(p);
                r.text("x");
              }
            }),
            "xxxxxxxxxx\r\n          xxxxxxxxxx\r\n          x");
  EXPECT_EQ(written([](Report& r) { r.wrap(1, true); }), "\r\n          ");
}

TEST(Report, NumberListIsWrapAndNumForEachEntry) {
  // Entry 0 is not written. Zeros of both signs, whole numbers, fractions and
  // more than two lines' worth of entries; whole lines of zeros (written as
  // one block), a line of zeros but its last entry, and a short last line.
  const double kInf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<double>> lists = {
      {99.0, 0.0, -0.0, 3.0, -2.5, 1.0 / 3.0, 0.0, 1e-7, -1e-7, 7.0, 12.0,  0.0,  -4.25,
       0.0,  0.0, 5e5,  0.0, 2.0,  0.0,       0.0, -1.0, 0.5,   0.0, 1e300, -0.0, 8.0},
      {99.0, 0.0, 0.0, -0.0, 0.0, 0.0, 0.0, 0.0, -0.0, 0.0, 0.0,  0.0, 0.0, 0.0, 0.0,
       0.0,  0.0, 0.0, 0.0,  0.0, 6.0, 0.0, 0.0, 0.0,  0.0, -0.0, 0.0, 0.0, 0.0, 0.0,
       0.0,  0.0, 0.0, 0.0,  0.0, 0.0, 0.0, 0.0, 0.0,  0.0, 0.0,  0.0, 0.0, 0.0},
      {99.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -3.5, 0.0, 0.0, kInf, 0.0, 0.0,
       0.0,  0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,  0.0, 0.0, 0.0,  1e-5},
      {99.0, 0.0, -0.0, 0.0}};
  for (const std::vector<double>& values : lists) {
    const int count = static_cast<int>(values.size()) - 1;
    for (const char* format : {"%12.4f", " %7.2f", "%12.4f\n    "}) {
      const std::string path = test_temp_path("list.txt");
      std::string one_by_one;
      {
        Report report;
        ASSERT_TRUE(report.open(path));
        for (int j = 1; j <= count; ++j) {
          report.wrap(j);
          report.num(format, values[j]);
        }
      }
      one_by_one = read_file(path);
      {
        Report report;
        ASSERT_TRUE(report.open(path));
        report.num_list(format, values.data(), count);
      }
      EXPECT_EQ(read_file(path), one_by_one) << format << ", " << count << " entries";
    }
  }
}

TEST(Report, UnopenableFileIsReported) {
  Report report;
  EXPECT_FALSE(report.open("/nonexistent-folder/out.lpx"));
  EXPECT_FALSE(report.is_open());
  report.text("ignored");  // writing to a closed report does nothing
}

}  // namespace

// num() makes its digits without printf; they are printf's, digit for digit, for the formats
// the programs use, at halfway values, large values, tiny ones, whole numbers and every sign.
TEST(Report, NumbersAreWhatPrintfPrints) {
  const char* const formats[] = {"%12.4f", " %13.4f",           "%14.4f\n", "\n    Z      %11.4f",
                                 "%12.6f", "%.4f of the way\n", "%8.4f",    "%3.4f"};
  std::vector<double> values = {0.0, -0.0, 0.00005, -0.00005, 0.00015, 1.23445, 2.5e-5, -2.5e-5,
                                1e300, -1e300, 123456789.98765, 0.1, 1.0 / 3.0, -2.0 / 3.0,
                                4.9999999e-5, 5.0000001e-5, 1e-320, 9999.99995, -0.00004999,
                                // Whole numbers, which num() writes without std::to_chars.
                                1.0, -7.0, 10.0, 123456.0, -9007199254740991.0, 9007199254740992.0,
                                1e22, 4.0e15};
  unsigned state = 12345;
  for (int k = 0; k < 2000; ++k) {
    state = state * 1103515245u + 12345u;
    const double mantissa = static_cast<double>(state % 2000001) / 1000.0 - 1000.0;
    values.push_back(mantissa * std::pow(10.0, static_cast<int>(state >> 28) - 6));
  }
  for (const char* format : formats) {
    const std::string path = test_temp_path("num.txt");
    std::string wanted;
    {
      Report report;
      ASSERT_TRUE(report.open(path));
      for (double value : values) {
        report.num(format, value);
        char expected[600];
        std::snprintf(expected, sizeof expected, format, shown_value(value));
        for (const char* p = expected; *p != '\0'; ++p) {
          if (*p == '\n') {
            wanted += "\r\n";
          } else {
            wanted += *p;
          }
        }
      }
    }
    EXPECT_EQ(read_file(path), wanted) << format;
  }
}
