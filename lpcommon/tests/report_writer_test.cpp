// The results writer: CR LF line ends, fixed formats, no negative zero.
#include "report_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST(Report, UnopenableFileIsReported) {
  Report report;
  EXPECT_FALSE(report.open("/nonexistent-folder/out.lpx"));
  EXPECT_FALSE(report.is_open());
  report.text("ignored");  // writing to a closed report does nothing
}

}  // namespace
