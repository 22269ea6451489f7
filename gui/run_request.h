#pragma once
// One run as the main window hands it to the run controller: the method, the route, the
// display switch and the model as it stood in the editor.

#include <QMetaType>
#include <QString>

#include "method_table.h"

struct RunRequest {
  int method = 0;  // index into kMethods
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

Q_DECLARE_METATYPE(RunRequest)
