// The dialogue of goalmex on its console: the pairwise importance of the
// objectives, the goals of every cycle, the compromise found, the end question.
#pragma once

#include <string>

#include "ahp.h"
#include "console.h"
#include "goal_attainment.h"

// How a step of the dialogue ended.
enum class Dialogue {
  kAnswered,   // every answer was given
  kEnded,      // the console input ended: the dialogue is over
  kNoConsole,  // the console cannot be opened
};

// Asks until the answer is a number that `accept` takes; `accept` returns
// nullptr for a good answer, else the refusal message to show.
template <class Accept>
Dialogue ask_number(Console& console, const std::string& prompt, Accept accept, double& value) {
  for (;;) {
    if (!console.write(prompt)) return Dialogue::kNoConsole;
    std::string line;
    const Answer answer = console.read_line(line);
    if (answer == Answer::kNoConsole) return Dialogue::kNoConsole;
    if (answer == Answer::kEnd) return Dialogue::kEnded;
    double read = 0.0;
    const bool number = parse_number(line, read);
    const char* refusal = accept(number, read);
    if (refusal == nullptr) {
      value = read;
      return Dialogue::kAnswered;
    }
    if (!console.write(refusal)) return Dialogue::kNoConsole;
  }
}

// The AHP step: the heading and the pairwise prompts at the console in the
// order (1,2), (1,3), ..., (k-1,k), each answer a number other than 0 between
// kSmallestImportance and kLargestImportance in size, then the power
// iteration. kAnswered with the weights in `ahp`.
Dialogue ahp_weights(Console& console, AhpTables& ahp);

// Shows a note of the run, e.g. that the weights did not settle.
Dialogue show_note(Console& console, const std::string& note);

// Asks a goal for every objective into run.goal, showing the range the ideal
// values give; any number is taken.
Dialogue input_goals(Console& console, GoalRun& run);

// Shows the compromise of the cycle (pay-off row 0): x, then the objective values.
Dialogue show_compromise(Console& console, const GoalRun& run);

// "end ? (y/n)": kAnswered with end = true for an answer beginning with y or Y.
Dialogue ask_end(Console& console, bool& end);
