// Helpers the picture window's tests share: a window made for a model's text.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "graphical_method.h"
#include "picture_window.h"

// The picture window of the model `text` solved by `method`; a failed
// expectation with the refusal's message when none is made.
inline std::unique_ptr<PictureWindow> window_of(
    const std::string& text, SolutionMethod method = SolutionMethod::kTableauBigM) {
  QString message;
  std::unique_ptr<PictureWindow> window(
      make_graphical_method(nullptr, text, method, nullptr, message));
  EXPECT_TRUE(window != nullptr) << message.toStdString();
  return window;
}
