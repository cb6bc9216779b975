// The yes/no question the page asks with window.confirm: a Qt message box with "Sim" and "Não",
// or, under the test-only setting CALVARA_TEST_CONFIRM_ANSWERS (a file with one answer per line,
// "sim" for yes, anything else for no), answers read from that file in order, and the questions
// written to the file's name + ".asked".
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace calvara {

using ConfirmDialog = std::function<bool(QWidget* parent, const QString& question)>;

ConfirmDialog qtConfirmDialog();
// No answer left counts as no.
ConfirmDialog scriptedConfirmDialog(const QString& answersFile);

}  // namespace calvara
