// The sensitivity report of rangemex: the solution report of revmex2, then the
// range tables.
#pragma once

#include "report_writer.h"
#include "revised.h"
#include "sensitivity.h"

// The report after an optimum: the iteration count, the optimal solution,
// the objective value and the row information as revmex2 writes them, the
// degenerate optimum stated, then the ranges of the objective coefficients
// and of the right-hand sides.
void write_sensitivity_report(RevisedProblem& problem, Report& out, int phase_one_count,
                              int phase_two_count);

// The two range tables (with the degenerate-optimum line before them).
void write_range_tables(const SensitivityAnalysis& analysis, Report& out);
