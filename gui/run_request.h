#pragma once
// One run as the main window hands it to the run controller: the method, the route, the
// display switch and the model as it stood in the editor.

#include <QMetaType>
#include <QString>

#include "method_table.h"

struct RunRequest {
  // The method chosen when the run was asked for.
  SolutionMethod method = SolutionMethod::kTableauBigM;
  // What the run item always runs (the sensitivity report), or null: the chosen method.
  const Method* own_method = nullptr;
  RunRoute route = RunRoute::kToolbar;
  DisplaySwitch display = DisplaySwitch::kSteps;
  // The three boxes, with CR LF line ends, and the error counts of the model text check.
  QString title;
  QString objective;
  QString constraints;
  int objective_errors = 0;
  int constraint_errors = 0;
  // Where the check found the first error of the objective box and of the constraints box,
  // and why ("constraints, line 1: ..."); empty for a box without errors.
  QString objective_note;
  QString constraint_note;
  // The model text file the editor holds, empty for a model never saved.
  QString model_file;
};

// What the run runs: the run item's own, else the chosen method's row of kMethods.
inline const Method& method_of(const RunRequest& request) {
  if (request.own_method != nullptr) return *request.own_method;
  return method_row(request.method);
}

Q_DECLARE_METATYPE(RunRequest)
