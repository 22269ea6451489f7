// What the picture window leaves until after its first picture: the objective
// space of a model of two variables and two objective rows is computed when
// its page is first shown, and is then the one compute_picture gives.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>
#include <string>

#include "graphical_method.h"
#include "model_reader.h"
#include "picture_data.h"
#include "picture_window.h"

namespace {

const char* const kTwoObjectives =
    "Bicriteria\nmax 3x1 + x2;\nmax x1 + 3x2;\ns.t.\nx1 + x2 < 4;\nx1 < 3;\nx2 < 3;\nend\n";

LpModel model_of(const std::string& text) {
  LpModel model;
  ModelError error;
  EXPECT_EQ(read_model_text(text, model, error), ModelRead::kRead) << error.message;
  return model;
}

struct FirstCase {
  const char* name;
  const char* text;
  bool later;  // the objective space left for later
};

const FirstCase kFirstCases[] = {
    {"both_spaces", kTwoObjectives, true},
    {"objective_space_only", "Three\nmax x1 + x2;\nmax x3;\ns.t.\nx1 + x2 + x3 < 4;\nend\n", false},
    {"one_objective", "Wyndor\nmax 3x1 + 5x2;\ns.t.\nx1 < 4;\n2x2 < 12;\n3x1 + 2x2 < 18;\nend\n",
     false},
};

class FirstPicture : public ::testing::TestWithParam<FirstCase> {};

// Only a model whose decision space is drawn first leaves its objective space
// for later; everything else is what compute_picture gives.
TEST_P(FirstPicture, LeavesTheObjectiveSpaceForLater) {
  const FirstCase& c = GetParam();
  const LpModel model = model_of(c.text);
  const PictureData first = compute_first_picture(model, SolutionMethod::kTableauBigM);
  const PictureData whole = compute_picture(model, SolutionMethod::kTableauBigM);
  EXPECT_EQ(first.objective_later, c.later);
  EXPECT_FALSE(whole.objective_later);
  EXPECT_EQ(first.objective.has_value(), whole.objective.has_value() && !c.later);
  EXPECT_EQ(first.decision.has_value(), whole.decision.has_value());
  EXPECT_EQ(first.path.has_value(), whole.path.has_value());
  EXPECT_EQ(first.has_picture(), whole.has_picture());
  EXPECT_EQ(first.notes, whole.notes);
}

INSTANTIATE_TEST_SUITE_P(Models, FirstPicture, ::testing::ValuesIn(kFirstCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page of the objective space is empty until its tab is shown; then it
// holds the points of the bicriteria method, and keeps them when the window
// is refreshed on that page.
TEST(FirstPictureWindow, ObjectivePageIsFilledWhenShown) {
  QString message;
  std::unique_ptr<PictureWindow> window(make_graphical_method(
      nullptr, kTwoObjectives, SolutionMethod::kTableauBigM, nullptr, message));
  ASSERT_TRUE(window) << message.toStdString();
  QTabWidget& tabs = *window->tabs();
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.currentIndex(), 0);
  EXPECT_EQ(tabs.widget(1)->findChild<PictureCanvas*>(), nullptr);
  tabs.setCurrentIndex(1);
  ASSERT_NE(tabs.widget(1)->findChild<PictureCanvas*>(), nullptr);
  EXPECT_EQ(window->current_canvas(), tabs.widget(1)->findChild<PictureCanvas*>());

  ObjectiveSpace space;
  std::string refusal;
  ASSERT_TRUE(compute_objective_space(model_of(kTwoObjectives), space, refusal)) << refusal;
  const ObjectiveSpace& shown = window->objective_scene()->space();
  ASSERT_EQ(shown.points.size(), space.points.size());
  for (size_t k = 0; k < space.points.size(); ++k) {
    EXPECT_EQ(shown.points[k].z1, space.points[k].z1);
    EXPECT_EQ(shown.points[k].z2, space.points[k].z2);
  }
  EXPECT_EQ(shown.best_compromise, space.best_compromise);

  window->choose_method(SolutionMethod::kRevisedBigM);
  EXPECT_EQ(window->tabs()->currentIndex(), 1);
  EXPECT_NE(window->tabs()->widget(1)->findChild<PictureCanvas*>(), nullptr);
  EXPECT_EQ(window->objective_scene()->space().points.size(), space.points.size());
}

}  // namespace
