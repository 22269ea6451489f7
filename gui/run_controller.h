#pragma once
// The run controller: runs the chosen method's solver program (or the run item's own program,
// rangemex for the sensitivity report) on the model that the main window hands over and shows
// its results file in the result window; starts the programs that method buttons start beside
// their method.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include "run_request.h"

class MainWindow;
class ResultWindow;
class SolverRunner;

class RunController : public QObject {
  Q_OBJECT

 public:
  // Serves the run and start requests of `main_window`, whose child it becomes.
  explicit RunController(MainWindow* main_window);

  // The folder where programs are looked for before PATH: the folder of this executable.
  QString program_folder() const { return program_folder_; }
  void set_program_folder(const QString& folder) { program_folder_ = folder; }

  // The result window, once a run has shown it and until it is closed.
  ResultWindow* result_window() const;
  bool running() const { return runner_ != nullptr; }
  // The child of the run in progress, or null.
  SolverRunner* solver() const { return runner_; }

  // The fixed names of the model file and the results file, in the run's own folder.
  static constexpr char kModelFile[] = "liner_p.lpx";
  static constexpr char kResultsFile[] = "answer.lpx";

 public slots:
  // One run. Returns once the solver has ended and its results are shown; the windows keep
  // repainting but take no input meanwhile.
  void run_solver(const RunRequest& request);
  // Starts a program beside the chosen method (Castrel), without waiting: with a criterion for
  // each objective row of the model, beside the main window. One that this controller started
  // and that still runs is brought to the front instead (it is sent SIGUSR1).
  void start_program(const QString& name);
  // Ends a running solver and its process group at once (SIGKILL); the run then goes on as
  // after any end of the solver, as one ended before it finished.
  void end_run();

 private:
  // The refusals of an incomplete or faulty model, in their order; true when the run may go on.
  bool model_is_complete(const RunRequest& request);
  // A refusal in a box titled "Error"; `place`, when not empty, says where the model is wrong.
  void show_error(const QString& text, const QString& place = QString());
  // A program that cannot be started: an outside program is named with what to do about it;
  // one of this package's shows `standard_text`.
  void report_start_failure(const QString& program, const QString& standard_text,
                            const QString& reason);
  // Where a solver that refused the model found it wrong, in the editor's words, or empty.
  QString locate_model_error(const RunRequest& request, const QByteArray& model);
  void show_results(const RunRequest& request, qint64 elapsed, const QString& note);
  // What a program started beside the chosen method is told: the objective rows of the model
  // as criteria, and the main window's frame to open beside, with the height of its menus and
  // toolbar to leave uncovered.
  QStringList beside_arguments() const;

  MainWindow* main_window_;
  QString program_folder_;
  QPointer<ResultWindow> result_window_;
  // Where the user left the last result window, for the next one; null before the first.
  QRect result_place_;
  SolverRunner* runner_ = nullptr;
  // The programs started beside a method, by name: their process id and the time the system
  // started them, which tells them from a later process of the same id.
  struct StartedProgram {
    qint64 pid = 0;
    QByteArray started;
  };
  QHash<QString, StartedProgram> started_programs_;
};
