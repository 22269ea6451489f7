// The report of the bicriteria method: the messages of its solves, the
// nondominated listing, the Lp-metric table and the best compromised solution.
#pragma once

#include "bicriteria.h"
#include "report_writer.h"
#include "revised_report.h"

// The messages of the Big-M solves of duomex.
extern const BigMMessages kBlpMessages;

// The message of a run that ended from the optimum of objective 1 because
// objective 2 grows without limit; nothing for any other end (the Big-M
// solves' messages come from their observer).
void print_bicriteria_end(const BicriteriaEnd& end, Report& out);

// The nondominated solutions, the ideal values and the Lp-metric table.
void print_nondominated(const Bicriteria& run, Report& out);

// The best compromised solution, its objective values and the row information.
void print_compromise(const Bicriteria& run, Report& out);
