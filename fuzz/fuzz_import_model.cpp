// libFuzzer target: the CPLEX LP and MPS importers over arbitrary bytes. The
// first byte picks the format. Whatever an importer accepts must give a model
// file the model reader reads, and that model must go out as LP and MPS and
// come back in again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model_exchange.h"
#include "model_reader.h"

namespace {

bool reads_back(const ConversionResult& imported) {
  if (imported.comment_start > imported.text.size()) return false;
  LpModel model;
  ModelError error;
  return read_model_text(imported.text, model, error) == ModelRead::kRead;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const ModelFormat kFormats[] = {ModelFormat::kCplexLp, ModelFormat::kFreeMps,
                                         ModelFormat::kFixedMps};
  const ModelFormat from = kFormats[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const ConversionResult imported = import_model(text, from);
  if (!imported.ok) {
    if (!imported.text.empty() || imported.error.message.empty()) __builtin_trap();
    return 0;
  }
  if (!reads_back(imported)) __builtin_trap();
  for (ModelFormat to : {ModelFormat::kCplexLp, ModelFormat::kFreeMps}) {
    const ConversionResult exported = export_model_text(imported.text, to);
    if (!exported.ok) __builtin_trap();
    const ConversionResult again = import_model(exported.text, to);
    if (!again.ok || !reads_back(again)) __builtin_trap();
  }
  return 0;
}
