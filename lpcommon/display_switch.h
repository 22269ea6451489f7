// The display switch of a run: whether the results file shows every step.
#pragma once

// The solution only, or every step before it.
enum class DisplaySwitch { kSolution, kSteps };
