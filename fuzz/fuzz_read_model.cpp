// libFuzzer target: the model reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  LpModel model;
  ModelError error;
  if (read_model_text(text, model, error) == ModelRead::kRead) {
    // A read model is complete: every list is as long as its count says.
    if (static_cast<int>(model.var_name.size()) != model.var_count + 1 ||
        static_cast<int>(model.relation.size()) != model.constraint_count + 1 ||
        static_cast<int>(model.objective_kind.size()) != model.objective_count + 1 ||
        static_cast<int>(model.unrestricted.size()) != model.unrestricted_count + 1 ||
        static_cast<int>(model.integer.size()) != model.integer_count + 1 ||
        model.matrix.rows() != model.constraint_count + model.objective_count + 1 ||
        model.matrix.columns() != model.var_count + 1 || model.objective_count < 1 ||
        model.constraint_count < 1) {
      __builtin_trap();
    }
    // Every integer mark names a variable, and none twice.
    for (int f = 1; f <= model.integer_count; ++f) {
      const int j = model.integer[f];
      if (j < 1 || j > model.var_count) __builtin_trap();
      for (int g = 1; g < f; ++g) {
        if (model.integer[g] == j) __builtin_trap();
      }
    }
  }
  return 0;
}
