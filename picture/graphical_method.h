// The entry point of the graphical method for the window program.
//
// Run > Graphical Method composes the model file from the editor's three
// boxes and calls
//
//   show_graphical_method(this, model_text, chosen_method(), where);
//
// with `where` mapping a line of the composed text to the place the user
// typed it, e.g. "constraints box, line 2". A model the reader refuses shows
// the reader's message at that place in a message box, and no picture.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "picture_data.h"
#include "solution_method.h"

class PictureWindow;
class QWidget;

// Reads `model_text` with the solvers' reader and opens the picture window
// for it (non-modal, deleted when closed), with the simplex path of `method`
// (the four simplex methods, or the nodes or cuts of an integer method on a
// model with integer variables; for the multi-objective methods the window
// offers the choice of one). A picture window of `parent` already open is
// refreshed and raised instead, keeping its own choice of simplex method
// when `method` is none. Returns the window, or nullptr after a message box
// has said why there is no picture: a model error (through `where`, which
// may be empty), or a model with neither two variables nor two objective rows.
PictureWindow* show_graphical_method(QWidget* parent, const std::string& model_text,
                                     SolutionMethod method, std::function<QString(int line)> where);

// What show_graphical_method builds, without showing anything: the window
// (hidden, owned by the caller), or nullptr with `message` saying why not.
// The picture is computed first (compute_picture); a model without one
// builds no window.
// The picture of `model_text` with the path of `method`, or nothing with
// `message` saying why not (as make_graphical_method).
std::optional<PictureData> read_picture(const std::string& model_text, SolutionMethod method,
                                        const std::function<QString(int line)>& where,
                                        QString& message);

// The picture window of `parent` that is open, nullptr when none is.
PictureWindow* open_picture_window(QWidget* parent);

PictureWindow* make_graphical_method(QWidget* parent, const std::string& model_text,
                                     SolutionMethod method,
                                     const std::function<QString(int line)>& where,
                                     QString& message);
