#include "backend/shell/confirm_dialog.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <memory>

namespace calvara {

ConfirmDialog qtConfirmDialog() {
  return [](QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Calvara"), question,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("Não"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
  };
}

ConfirmDialog scriptedConfirmDialog(const QString& answersFile) {
  auto answers = std::make_shared<QStringList>();
  QFile file(answersFile);
  if (file.open(QIODevice::ReadOnly)) *answers = QString::fromUtf8(file.readAll()).split('\n');
  // Questions come on the GUI thread only: no lock needed. Each is added to FILE.asked, one a
  // line, for the questions no page dialog shows.
  return [answers, askedFile = answersFile + ".asked"](QWidget*, const QString& question) {
    QFile asked(askedFile);
    if (asked.open(QIODevice::Append)) asked.write((question + '\n').toUtf8());
    return !answers->isEmpty() && answers->takeFirst().trimmed() == QStringLiteral("sim");
  };
}

}  // namespace calvara
