/*
 * Turns the pages of a PDF into images and paints them one after another on a QPrinter. Printing
 * first settles which pages are wanted from the printer's own settings, then clears those
 * settings, sets the paper for the first page and opens the painter. After that each page is
 * rendered, flattened onto white if it has transparency, and drawn over the whole sheet.
 */
#include "backend/shell/print_pages.h"

#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace calvara {

namespace {

// The page's size as the printer names paper (A4, A3, …: fuzzy, to the nearest point), upright,
// and whether it lies on its side.
void setPaperOf(QPrinter& printer, QSizeF points) {
  // An 842 × 595 point page is turned to 595 × 842, which matches A4, and the orientation then
  // lays it on its side again.
  const bool landscape = points.width() > points.height();
  if (landscape) points.transpose();
  printer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

// buffer_ points at bytes_ and document_ reads from buffer_, so the members must stay declared in
// this order and the object cannot be copied.
PrintablePdf::PrintablePdf(QByteArray bytes) : bytes_(std::move(bytes)), buffer_(&bytes_) {
  buffer_.open(QIODevice::ReadOnly);
  document_.load(&buffer_);
}

int PrintablePdf::pageCount() const {
  return document_.status() == QPdfDocument::Status::Ready ? document_.pageCount() : 0;
}

Result<int> PrintablePdf::print(QPrinter& printer,
                                const std::function<void(int done, int total)>& progress) {
  const int pages = pageCount();
  if (pages == 0) return Error{"O PDF das folhas não pôde ser lido."};
  std::vector<int> chosen;  // 0-based
  // Taken as a copy now, because the printer's own ranges are cleared further down.
  const QPageRanges ranges = printer.pageRanges();
  if (printer.printRange() == QPrinter::PageRange && !ranges.isEmpty()) {
    for (const QPageRanges::Range& range : ranges.toRangeList()) {
      // Ranges are 1-based and cut to the file: 3 to 10 in a file of 5 pages gives indexes 2, 3
      // and 4, while 7 to 9 gives none.
      for (int page = std::max(range.from, 1); page <= std::min(range.to, pages); ++page) {
        chosen.push_back(page - 1);
      }
    }
  } else {
    for (int page = 0; page < pages; ++page) chosen.push_back(page);
  }
  if (chosen.empty()) {
    return Error{"As páginas escolhidas não existem: as folhas têm " + std::to_string(pages) +
                 " página(s)."};
  }
  // The pages chosen are the ones painted: the printer (CUPS) must not pick among them again.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setPageRanges(QPageRanges());
  // A printer that makes copies itself gets the pages once; otherwise the whole set is repeated.
  // Two pages in 3 copies then make a total of 6.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  const int total = static_cast<int>(chosen.size()) * copies;
  // Puts the origin at the corner of the paper instead of the printable area, to match the
  // paperRect drawn to below.
  printer.setFullPage(true);
  // Must come before begin(), which already opens the first page.
  setPaperOf(printer, document_.pagePointSize(chosen.front()));
  QPainter painter;
  if (!painter.begin(&printer)) return Error{"A impressora não aceitou o trabalho."};
  const double dpi = std::min(printer.resolution(), kMaxPrintDpi);
  int done = 0;
  for (int copy = 0; copy < copies; ++copy) {
    for (const int page : chosen) {
      const QSizeF points = document_.pagePointSize(page);
      if (done > 0) {
        setPaperOf(printer, points);
        if (!printer.newPage()) return Error{"A impressora não aceitou uma nova página."};
      }
      // A point is 1/72 inch: an A4 page of 595 × 842 points at 300 dpi becomes 2479 × 3508
      // pixels.
      const QSize pixels(static_cast<int>(std::lround(points.width() * dpi / 72)),
                         static_cast<int>(std::lround(points.height() * dpi / 72)));
      QImage image = document_.render(page, pixels);
      if (image.isNull())
        return Error{"A página " + std::to_string(page + 1) + " não pôde ser desenhada."};
      // Transparent parts of the page are the paper.
      if (image.hasAlphaChannel()) {
        QImage paper(image.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // The temporary painter ends with this statement, so `paper` is finished before it is
        // moved.
        QPainter(&paper).drawImage(0, 0, image);
        image = std::move(paper);
      }
      painter.drawImage(printer.paperRect(QPrinter::DevicePixel), image);
      if (progress) progress(++done, total);
    }
  }
  if (!painter.end()) return Error{"A impressora não terminou o trabalho."};
  return done;
}

}  // namespace calvara
