// The file choosers of the command layer: Qt's dialogs, or, under the test-only setting
// CALVARA_TEST_DIALOG_ANSWERS (a file with one answer per line, an empty line for "cancelled"),
// answers read from that file in order; each question asked is written as a line to the file
// beside it named ANSWERS.asked (title, filter and proposed name, separated by tabs).
#pragma once

#include <QString>

#include "backend/commands/command.h"

namespace calvara {

struct FileDialogs {
  FileDialog open;
  FileDialog save;
};

FileDialogs qtFileDialogs();
FileDialogs scriptedFileDialogs(const QString& answersFile);

}  // namespace calvara
