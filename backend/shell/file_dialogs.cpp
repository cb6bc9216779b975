/*
 * Builds the open and save choosers, either from Qt's dialogs or from a file of prepared answers.
 * Both kinds give back a path, or nothing when the dialog is cancelled or the answer is empty. The
 * scripted pair draws on one shared queue of answers, so open and save questions use it up in the
 * order they are asked.
 */
#include "backend/shell/file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>
#include <memory>
#include <mutex>

namespace calvara {

namespace {

// Puts the patterns in the form Qt expects: the name Imagens with png and jpg gives "Imagens
// (*.png *.jpg)".
QString filterOf(const FileDialogRequest& request) {
  QStringList patterns;
  for (const std::string& extension : request.extensions) {
    patterns << "*." + QString::fromStdString(extension);
  }
  return QString::fromStdString(request.filterName) + " (" + patterns.join(' ') + ")";
}

std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

FileDialogs qtFileDialogs() {
  return {
      [](const FileDialogRequest& request) {
        return chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                                   QString::fromStdString(request.title), QString(),
                                                   filterOf(request)));
      },
      // The extension is added before the dialog asks whether to replace a file.
      [](const FileDialogRequest& request) -> std::optional<std::string> {
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                           QString::fromStdString(request.proposedName), filterOf(request));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!request.extensions.empty()) {
          dialog.setDefaultSuffix(QString::fromStdString(request.extensions.front()));
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
          return std::nullopt;
        }
        return chosen(dialog.selectedFiles().first());
      },
  };
}

FileDialogs scriptedFileDialogs(const QString& answersFile) {
  struct Script {
    std::mutex mutex;
    QStringList answers;
  };
  auto script = std::make_shared<Script>();
  QFile file(answersFile);
  if (file.open(QIODevice::ReadOnly)) {
    script->answers = QString::fromUtf8(file.readAll()).split('\n');
    // A newline at the end of the file leaves an empty last piece, which would otherwise count as
    // one more cancelled answer.
    if (!script->answers.isEmpty() && script->answers.last().isEmpty())
      script->answers.removeLast();
  }
  const QString askedFile = answersFile + ".asked";
  FileDialog next = [script,
                     askedFile](const FileDialogRequest& request) -> std::optional<std::string> {
    // Held over both the log write and the taking of the answer, so the logged questions stay in
    // step with the answers.
    std::lock_guard lock(script->mutex);
    QFile asked(askedFile);
    if (asked.open(QIODevice::Append)) {
      const QString line = QString::fromStdString(request.title) + '\t' + filterOf(request) + '\t' +
                           QString::fromStdString(request.proposedName) + '\n';
      asked.write(line.toUtf8());
    }
    // Also covers an answers file that could not be opened: every question then counts as
    // cancelled.
    if (script->answers.isEmpty()) return std::nullopt;
    return chosen(script->answers.takeFirst());
  };
  return {next, next};
}

}  // namespace calvara
