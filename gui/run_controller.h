#pragma once
// The run controller: runs the chosen method's solver program on the model of the main window
// and shows its results file in the result window; starts Castrel for toolbar button 13.

#include <QObject>
#include <QPointer>
#include <QString>

#include "form1.h"

class Form2;
class SolverRunner;

class RunController : public QObject {
  Q_OBJECT

 public:
  // Serves the run and Castrel requests of `form1`, whose child it becomes.
  explicit RunController(Form1* form1);

  // The folder where programs are looked for before PATH: the folder of this executable.
  QString program_folder() const { return program_folder_; }
  void set_program_folder(const QString& folder) { program_folder_ = folder; }

  // The result window, once a run has shown it and until it is closed.
  Form2* result_window() const;
  bool running() const { return runner_ != nullptr; }
  // The child of the run in progress, or null.
  SolverRunner* solver() const { return runner_; }

  // The program that method i (0..5) runs from a route, and the method's label after the run.
  static QString program_for(int method, RunRoute route);
  static QString label_for(int method, RunRoute route);

  // The fixed names of the model file and the results file, in the working folder.
  static constexpr char kModelFile[] = "liner_p.lpx";
  static constexpr char kResultsFile[] = "answer.lpx";

 public slots:
  // One run of the chosen method with display switch "1" or "0". Returns once the solver has
  // ended and its results are shown; the windows keep repainting but take no input meanwhile.
  void run_solver(const QString& display_switch, RunRoute route);
  // Toolbar button 13, after the check mark has moved: starts Castrel without waiting.
  void start_castrel();
  // Ends a running solver and its process group at once (SIGKILL); the run then goes on as
  // after any end of the solver.
  void end_run();

 private:
  // The refusals of an incomplete or faulty model, in their order; true when the run may go on.
  bool model_is_complete();
  void show_error(const QString& text);
  void show_results(qint64 elapsed, const QString& label);

  Form1* form1_;
  QString program_folder_;
  QPointer<Form2> form2_;
  SolverRunner* runner_ = nullptr;
};
