// The dialogue of goalmex: pairwise prompts, goals, the compromise shown, the end question.
#include "goal_dialogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Holds the dialogue step by step, and each step ends as soon as the console fails or its input
// ends. ahp_weights fills the comparison matrix from the answers and then computes the weights. In
// every cycle input_goals stores the goals for the next solve, show_compromise prints its result
// from pay-off row 0, and ask_end asks whether to stop. The two refusal functions are the checks
// that ask_number repeats a prompt for.
const char* refuse_importance(bool number, double answer) {
  if (!number || answer == 0.0) return "   please answer with a number other than 0\n";
  // The sign only tells the direction of the preference, so the limits apply to the size. Within
  // them the reciprocal is finite too: 1e300 gives 1e-300.
  const double size = std::fabs(answer);
  if (size > kLargestImportance || size < kSmallestImportance) {
    return "   please answer with a number between 1e-300 and 1e300 in size\n";
  }
  return nullptr;
}

const char* refuse_goal(bool number, double) {
  return number ? nullptr : "   please answer with a number\n";
}

}  // namespace

Dialogue ahp_weights(Console& console, AhpTables& ahp) {
  const int k = ahp.k;
  if (!console.write("\n * analytic hierarchy process (AHP) *\n")) return Dialogue::kNoConsole;
  // Only pairs with i < j are asked, k(k-1)/2 in all; a single objective gets no prompt.
  for (int i = 1; i < k; ++i) {
    for (int j = i + 1; j <= k; ++j) {
      char prompt[64];
      std::snprintf(prompt, sizeof prompt, "   z%2d ==> z%2d : ", i, j);
      double answer = 0.0;
      const Dialogue asked = ask_number(console, prompt, refuse_importance, answer);
      if (asked != Dialogue::kAnswered) return asked;
      set_comparison(ahp, i, j, answer);
    }
  }
  power_iteration(ahp);
  return Dialogue::kAnswered;
}

Dialogue show_note(Console& console, const std::string& note) {
  return console.write(note) ? Dialogue::kAnswered : Dialogue::kNoConsole;
}

Dialogue input_goals(Console& console, GoalRun& run) {
  if (!console.write("\n * Input goals of objective functions *\n")) return Dialogue::kNoConsole;
  for (int i = 1; i <= run.k; ++i) {
    // For a minimised objective the best value is the lower one: best 95 and worst 135 are shown
    // as 95 <= GL <= 135.
    const double low = std::min(run.negative_ideal[i], run.positive_ideal[i]);
    const double high = std::max(run.negative_ideal[i], run.positive_ideal[i]);
    char index[16];
    std::snprintf(index, sizeof index, "%3d", i);
    const std::string range = "\n   " + console_number("%10.5f", low, 5) + " <=  GL" + index +
                              "  <= " + console_number("%10.5f", high, 5) + "\n";
    if (!console.write(range)) return Dialogue::kNoConsole;
    const Dialogue asked =
        ask_number(console, std::string("   GL") + index + "  = ", refuse_goal, run.goal[i]);
    // Goals before this one are already replaced, while this one keeps its old value.
    if (asked != Dialogue::kAnswered) return asked;
  }
  return Dialogue::kAnswered;
}

Dialogue show_compromise(Console& console, const GoalRun& run) {
  const double* compromise = run.payoff_table[0];
  std::string shown = "\n * compromise solution *\n";
  for (int j = 1; j <= run.n; ++j) shown += console_number("%10.4f", compromise[j], 4);
  shown += "\n\n * objective functions *\n";
  for (int i = 1; i <= run.k; ++i) shown += console_number("%10.4f", compromise[run.n + i], 4);
  return console.write(shown) ? Dialogue::kAnswered : Dialogue::kNoConsole;
}

Dialogue ask_end(Console& console, bool& end) {
  end = false;
  if (!console.write("\n   end ? (y/n) ")) return Dialogue::kNoConsole;
  std::string line;
  const Answer answer = console.read_line(line);
  if (answer == Answer::kNoConsole) return Dialogue::kNoConsole;
  if (answer == Answer::kEnd) return Dialogue::kEnded;
  // Anything else, an empty line included, means another cycle.
  end = !line.empty() && (line[0] == 'y' || line[0] == 'Y');
  return Dialogue::kAnswered;
}
