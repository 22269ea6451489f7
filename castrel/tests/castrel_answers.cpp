// Test helper: reads a saved Castrel matrix and prints what Castrel makes of
// it: the answers it copies for goalmex, then the weights ("%.6f") and C.I.
// ("%.4f") as goalmex's results file shows them.
//   castrel_answers FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "comparison_matrix.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: castrel_answers FILE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ComparisonMatrix matrix;
  std::string error;
  if (!ComparisonMatrix::load_text(text, matrix, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::printf("answers\n%s", matrix.goalmex_answers().c_str());
  const Consistency c = evaluate(matrix);
  std::printf("weights\n");
  for (int i = 1; i <= matrix.size(); ++i) std::printf("%.6f\n", c.weight[i]);
  std::printf("ci\n%.4f\n", c.ci);
  return 0;
}
