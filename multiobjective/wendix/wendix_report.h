// The report of wendix: the weighted-sum solves, the frontier, the ideal
// values and the compromise solutions, in the sign of the model.
#pragma once

#include "frontier.h"
#include "lp_model.h"
#include "report_writer.h"

// Every weighted-sum solve of the search, in the order made (display switch 1).
void print_weighted_solves(const LpModel& model, const Frontier& frontier, Report& out);

// The nondominated extreme points with their x and weight intervals; a
// frontier of one point says so.
void print_frontier(const LpModel& model, const Frontier& frontier, Report& out);

// The plain message of a search that found no frontier to list.
void print_no_frontier(const Frontier& frontier, Report& out);

// The worst and best value of each objective.
void print_ideal_values(const LpModel& model, const IdealValues& ideal, Report& out);

// The L1, L2 and L-infinity compromise solutions, each beside the best
// extreme point for its metric, and where on the frontier they lie.
void print_compromises(const LpModel& model, const Frontier& frontier,
                       const Compromise compromise[kMetricCount], Report& out);
