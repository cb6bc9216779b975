// "Imprimir…": the system's print dialog (Qt's, in Portuguese with the rest of Qt's texts) over
// the window, then the sheets' PDF printed on the printer chosen, with its copies and pages.
// Where no printer is installed, a message says so and nothing else happens. Under the test-only
// setting CALVARA_TEST_PRINT_ANSWERS (a file with one answer per line: an empty line for
// "Cancelar", or a JSON object with "printer", "copies", "from" and "to", set on the printer as
// the dialog sets them) the answers are read from that file in order, and what would have been
// shown is written to ANSWERS.asked ("Imprimir" and the pages offered, tab-separated, or the
// message).
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "backend/commands/command.h"

class QPrinter;
class QWidget;

namespace calvara {

inline constexpr char kNoPrinterMessage[] =
    "Não há nenhuma impressora instalada. Instale uma impressora nas definições do sistema e "
    "tente de novo.";

struct PrintDialog {
  // Shows the dialog for a document of `pages` pages: true when the user chose to print, the
  // choices set on `printer`.
  std::function<bool(QWidget* parent, QPrinter& printer, int pages)> choose;
  std::function<void(QWidget* parent)> tellNoPrinter;
};

PrintDialog qtPrintDialog();
PrintDialog scriptedPrintDialog(const QString& answersFile);

// The command layer's printing: the dialog on the GUI thread over `parent()`, the pages painted
// on the calling thread, so the window stays responsive while they go to the printer.
PdfPrinter printOnChosenPrinter(PrintDialog dialog, std::function<QWidget*()> parent,
                                std::shared_ptr<std::atomic<bool>> closing);

}  // namespace calvara
