// The pages of a PDF the export job made, printed through Qt's print path: each page rendered by
// QtPdf at the printer's resolution (at most kMaxPrintDpi) onto a QPrinter set to that page's
// own size and orientation, so the sheets come out as the PDF has them. Usable on any thread (a
// QPainter may paint on a QPrinter off the GUI thread), one thread at a time.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <functional>

#include "core/util/result.h"

class QPrinter;

namespace calvara {

// Enough for the text of a sheet; a 1200 dpi A3 page would take half a gigabyte as an image.
inline constexpr int kMaxPrintDpi = 300;

class PrintablePdf {
 public:
  explicit PrintablePdf(QByteArray bytes);
  PrintablePdf(const PrintablePdf&) = delete;
  PrintablePdf& operator=(const PrintablePdf&) = delete;

  // 0 when the bytes are no PDF QtPdf can read.
  int pageCount() const;

  // Prints the printer's page ranges (all pages when it has none; pages past the file's are left
  // out) as many times as its copy count asks, where the printer cannot make the copies itself;
  // `progress` gets the pages printed so far and the pages to print, after each page. Answers
  // the pages printed.
  Result<int> print(QPrinter& printer, const std::function<void(int done, int total)>& progress);

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  QPdfDocument document_;
};

}  // namespace calvara
