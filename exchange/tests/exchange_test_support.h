// Helpers the exchange tests share: a file read whole, conversions that must
// succeed, and the model file text without its CR LF line ends.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model_exchange.h"
#include "model_reader.h"

// The whole file, bytes as they are; a file that cannot be opened fails the test.
inline std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The text with every CR LF written as LF, so expectations read as plain lines.
inline std::string lf_lines(const std::string& text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines.push_back(text[i]);
  }
  return lines;
}

// An import that must succeed and give a model file the model reader reads.
inline ConversionResult import_ok(const std::string& text, ModelFormat from,
                                  LpModel* model = nullptr) {
  ConversionResult result = import_model(text, from);
  EXPECT_TRUE(result.ok) << describe_exchange_error(from, result.error) << "\n--- text ---\n"
                         << text;
  LpModel read;
  ModelError error;
  EXPECT_EQ(read_model_text(result.text, read, error), ModelRead::kRead)
      << describe_model_error(error) << "\n--- written ---\n"
      << result.text;
  if (model != nullptr) *model = read;
  return result;
}

// The model part of an imported model file (up to and including "end"), LF lines.
inline std::string model_part(const ConversionResult& result) {
  return lf_lines(result.text.substr(0, result.comment_start));
}

// The comment lines after "end", LF lines.
inline std::string comment_part(const ConversionResult& result) {
  return lf_lines(result.text.substr(result.comment_start));
}

// True when one of the notes holds `part`.
inline bool has_note(const ConversionResult& result, const std::string& part) {
  for (const std::string& note : result.notes) {
    if (note.find(part) != std::string::npos) return true;
  }
  return false;
}
