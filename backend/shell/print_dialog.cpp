/*
 * Supplies two interchangeable dialogs, one that shows Qt's and one that takes its answers from a
 * file, and the print function that uses either. That function loads the PDF on the calling
 * thread, goes to the GUI thread to have a printer chosen and set up, then comes back to paint the
 * pages. The QPrinter carries the user's choices from the dialog to PrintablePdf::print.
 */
#include "backend/shell/print_dialog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <mutex>

#include "backend/shell/gui_thread.h"
#include "backend/shell/print_pages.h"

namespace calvara {

PrintDialog qtPrintDialog() {
  return {
      [](QWidget* parent, QPrinter& printer, int pages) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        // Limits the page range the user can enter to pages the document has.
        dialog.setMinMax(1, pages);
        // "Guardar PDF…" is the way to a file.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
      },
      [](QWidget* parent) {
        QMessageBox::information(parent, QStringLiteral("Imprimir"),
                                 QString::fromUtf8(kNoPrinterMessage));
      },
  };
}

PrintDialog scriptedPrintDialog(const QString& answersFile) {
  struct Script {
    std::mutex mutex;
    QStringList answers;
    QString askedFile;
    void ask(const QString& line) {
      QFile asked(askedFile);
      if (asked.open(QIODevice::Append)) asked.write((line + '\n').toUtf8());
    }
  };
  // Shared by both functions and by every copy of them, so an answer taken through one copy is
  // gone for all; the mutex guards the list and the log.
  auto script = std::make_shared<Script>();
  script->askedFile = answersFile + ".asked";
  QFile file(answersFile);
  if (file.open(QIODevice::ReadOnly)) {
    script->answers = QString::fromUtf8(file.readAll()).split('\n');
    // The newline that ends the file leaves one empty string after the split, which is not an
    // answer. Only that one goes: a file ending in two newlines still ends with an empty line, a
    // cancel.
    if (!script->answers.isEmpty() && script->answers.last().isEmpty())
      script->answers.removeLast();
  }
  return {
      [script](QWidget*, QPrinter& printer, int pages) {
        const std::lock_guard lock(script->mutex);
        script->ask(QStringLiteral("Imprimir\t1-%1").arg(pages));
        // With the answers used up, every further dialog counts as cancelled, though it is still
        // logged.
        if (script->answers.isEmpty()) return false;
        // An empty line, or one that is no JSON object, parses to an empty object and so cancels
        // too.
        const QJsonObject answer =
            QJsonDocument::fromJson(script->answers.takeFirst().toUtf8()).object();
        if (answer.isEmpty()) return false;
        printer.setPrinterName(answer.value("printer").toString());
        printer.setCopyCount(answer.value("copies").toInt(1));
        // For example, copies 2, from 2, to 3 asks for pages 2 and 3 twice; without "from" the
        // printer's range stays as it was.
        if (answer.contains("from")) {
          printer.setPrintRange(QPrinter::PageRange);
          printer.setFromTo(answer.value("from").toInt(), answer.value("to").toInt());
        }
        return true;
      },
      [script](QWidget*) {
        const std::lock_guard lock(script->mutex);
        script->ask(QString::fromUtf8(kNoPrinterMessage));
      },
  };
}

PdfPrinter printOnChosenPrinter(PrintDialog dialog, std::function<QWidget*()> parent,
                                std::shared_ptr<std::atomic<bool>> closing) {
  return [dialog, parent, closing](const std::string& pdf, const std::string& title,
                                   const PrintProgress& progress) -> Result<std::string> {
    PrintablePdf document(QByteArray::fromStdString(pdf));
    const int pages = document.pageCount();
    // Checked before the dialog, so nobody is asked to choose a printer for a document that cannot
    // be printed.
    if (pages == 0) return Error{"O PDF das folhas não pôde ser lido."};
    // Made and chosen on the GUI thread, then printed on this one.
    std::shared_ptr<QPrinter> printer = onGuiThread<std::shared_ptr<QPrinter>>(
        closing, nullptr, [&]() -> std::shared_ptr<QPrinter> {
          if (QPrinterInfo::availablePrinters().isEmpty()) {
            dialog.tellNoPrinter(parent());
            return nullptr;
          }
          auto chosen = std::make_shared<QPrinter>(QPrinter::HighResolution);
          chosen->setDocName(QString::fromStdString(title));
          if (!dialog.choose(parent(), *chosen, pages)) return nullptr;
          return chosen;
        });
    // No printer installed and a cancelled dialog both end here: an empty name as a success, not
    // an error.
    if (!printer) return std::string();
    const Result<int> printed = document.print(*printer, progress);
    if (!printed) return Error{printed.error()};
    return printer->printerName().toStdString();
  };
}

}  // namespace calvara
