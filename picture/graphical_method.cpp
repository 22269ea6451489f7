// Reading the model text and opening the picture window.
#include "graphical_method.h"

#include <QMessageBox>

#include "model_reader.h"
#include "picture_data.h"
#include "picture_window.h"

PictureWindow* make_graphical_method(QWidget* parent, const std::string& model_text,
                                     SolutionMethod method,
                                     const std::function<QString(int line)>& where,
                                     QString& message) {
  LpModel model;
  ModelError error;
  if (read_model_text(model_text, model, error) != ModelRead::kRead) {
    const QString place = where ? where(error.line) : QString("line %1").arg(error.line);
    message = QString("%1: %2").arg(place, QString::fromStdString(error.message));
    return nullptr;
  }
  PictureData picture = compute_picture(model, method);
  if (!picture.has_picture()) {
    message = QString::fromStdString(picture.notes);
    return nullptr;
  }
  return new PictureWindow(std::move(picture), parent);
}

PictureWindow* show_graphical_method(QWidget* parent, const std::string& model_text,
                                     SolutionMethod method,
                                     std::function<QString(int line)> where) {
  QString message;
  PictureWindow* window = make_graphical_method(parent, model_text, method, where, message);
  if (window == nullptr) {
    QMessageBox::information(parent, "Graphical Method", message);
    return nullptr;
  }
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
