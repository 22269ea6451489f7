// The results file of goalmex: the messages of its solves, the AHP tables,
// the pay-off tables, the goals and compromise of a cycle, the final report.
#pragma once

#include <string>

#include "ahp.h"
#include "goal_attainment.h"
#include "report_writer.h"
#include "revised_report.h"

// The messages of every solve of goalmex.
extern const BigMMessages kMolpMessages;

// The comparison matrix, the weights (the last normalised vector) and the
// consistency index.
void print_ahp_tables(const AhpTables& ahp, Report& results);

// The note that the power iteration reached its pass limit, for the results
// file and the console alike.
std::string unsettled_weights_note();

// The two pay-off tables and the ideal values.
void print_payoff(const GoalRun& run, Report& results);

// The goals of the current cycle.
void print_goals(const GoalRun& run, Report& results);

// The compromise of the current cycle (pay-off row 0): variables and objective values.
void print_cycle_compromise(const GoalRun& run, Report& results);

// The best compromised solution with its objective values and row information,
// or the note that no cycle found one.
void print_final_report(const GoalRun& run, Report& results);
