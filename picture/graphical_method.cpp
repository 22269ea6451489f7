// Reading the model text and opening the picture window.
#include "graphical_method.h"

#include <QMessageBox>

#include "model_reader.h"
#include "picture_window.h"

// Two gates in turn: the text must parse, then the model must yield a picture. Each failure fills
// `message`; success leaves it untouched, so a caller that tests `message` afterwards has to pass
// it in empty.
std::optional<PictureData> read_picture(const std::string& model_text, SolutionMethod method,
                                        const std::function<QString(int line)>& where,
                                        QString& message) {
  LpModel model;
  ModelError error;
  if (read_model_text(model_text, model, error) != ModelRead::kRead) {
    const QString place = where ? where(error.line) : QString("line %1").arg(error.line);
    message = QString("%1: %2").arg(place, QString::fromStdString(error.message));
    return std::nullopt;
  }
  PictureData picture = compute_first_picture(model, method);
  if (!picture.has_picture()) {
    message = QString::fromStdString(picture.notes);
    return std::nullopt;
  }
  return picture;
}

PictureWindow* open_picture_window(QWidget* parent) {
  if (parent == nullptr) return nullptr;
  // Only direct children are searched, so a picture window nested under another widget is not
  // found.
  for (PictureWindow* window :
       parent->findChildren<PictureWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (window->isVisible()) return window;  // a closed one waits to be deleted
  }
  return nullptr;
}

PictureWindow* make_graphical_method(QWidget* parent, const std::string& model_text,
                                     SolutionMethod method,
                                     const std::function<QString(int line)>& where,
                                     QString& message) {
  std::optional<PictureData> picture = read_picture(model_text, method, where, message);
  if (!picture) return nullptr;
  return new PictureWindow(std::move(*picture), parent);
}

PictureWindow* show_graphical_method(QWidget* parent, const std::string& model_text,
                                     SolutionMethod method,
                                     std::function<QString(int line)> where) {
  QString message;
  PictureWindow* window = open_picture_window(parent);
  if (window != nullptr) {
    // A method with no simplex path of its own must not wipe out the path chosen in the open
    // window; `method` itself is used only when the window has none.
    const SolutionMethod drawn = simplex_method(method) || integer_method(method)
                                     ? method
                                     : window->path_method().value_or(method);
    std::optional<PictureData> picture = read_picture(model_text, drawn, where, message);
    // When the new text is refused, the open window keeps its old picture.
    if (picture) window->show_picture(std::move(*picture));
  } else {
    window = make_graphical_method(parent, model_text, method, where, message);
    // Set here and not in make_graphical_method, whose other callers own the hidden window they
    // get.
    if (window != nullptr) window->setAttribute(Qt::WA_DeleteOnClose);
  }
  if (!message.isEmpty()) {
    QMessageBox::information(parent, "Graphical Method", message);
    return nullptr;
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
