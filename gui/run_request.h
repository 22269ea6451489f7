#pragma once
// One run as the main window hands it to the run controller: the method, the route, the
// display switch and the model as it stood in the editor.

#include <QMetaType>
#include <QString>

#include "method_table.h"

struct RunRequest {
  int method = 0;  // index into kMethods: the method chosen when the run was asked for
  // What the run item always runs (the sensitivity report), or null: the chosen method.
  const Method* own_method = nullptr;
  RunRoute route = RunRoute::toolbar;
  DisplaySwitch display = DisplaySwitch::kSteps;
  // The three boxes, with CR LF line ends, and the error counts of the model text check.
  QString title;
  QString objective;
  QString constraints;
  int objective_errors = 0;
  int constraint_errors = 0;
  // The model text file the editor holds, empty for a model never saved.
  QString model_file;
};

// What the run runs: the run item's own, else the chosen method (the first for an index out
// of range).
inline const Method& method_of(const RunRequest& request) {
  if (request.own_method != nullptr) return *request.own_method;
  const bool known = request.method >= 0 && request.method < static_cast<int>(kMethods.size());
  return kMethods[known ? request.method : 0];
}

Q_DECLARE_METATYPE(RunRequest)
