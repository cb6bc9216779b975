// The sheets' PDF printed through Qt's print path, here to Qt's own PDF output in place of a
// printer: each page at its own size and orientation, in the range and copies asked for.
#include "backend/shell/print_pages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <vector>

// QtPdf 6.4 keeps a few small objects of its loader past every document it loaded.
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt6Pdf.so\n"; }

namespace calvara {
namespace {

// Pages of the given sizes, each with a black square in its top left quarter.
QByteArray pdfOf(const std::vector<QPageLayout>& layouts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageLayout(layouts.front());
  QPainter painter(&writer);
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    if (i > 0) {
      writer.setPageLayout(layouts[i]);
      writer.newPage();
    }
    const QRect page = writer.pageLayout().fullRectPixels(72);
    painter.fillRect(
        QRect(page.width() / 8, page.height() / 8, page.width() / 4, page.height() / 4), Qt::black);
  }
  painter.end();
  return bytes;
}

QPageLayout layout(QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0));
}

TEST(PrintPages, EachPageIsPrintedAtItsOwnSizeInTheRangeAndCopiesAsked) {
  const QByteArray pdf = pdfOf({layout(QPageSize::A4, QPageLayout::Portrait),
                                layout(QPageSize::A3, QPageLayout::Landscape),
                                layout(QPageSize::A4, QPageLayout::Landscape)});
  PrintablePdf document(pdf);
  ASSERT_EQ(document.pageCount(), 3);
  const QTemporaryDir folder;
  const struct {
    const char* label;
    const char* ranges;  // as the dialog's "Páginas" takes them; empty: all
    int copies;
    std::vector<QSize> sizes;  // in points, rounded
  } cases[] = {
      {"all", "", 1, {{595, 842}, {1191, 842}, {842, 595}}},
      {"pages 2 to 3, twice", "2-3", 2, {{1191, 842}, {842, 595}, {1191, 842}, {842, 595}}},
      {"pages 1 and 3 of 3, and 9", "1,3,9", 1, {{595, 842}, {842, 595}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QString(c.label) + ".pdf"));
    printer.setCopyCount(c.copies);
    if (*c.ranges) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setPageRanges(QPageRanges::fromString(c.ranges));
    }
    std::vector<std::pair<int, int>> progress;
    const Result<int> printed =
        document.print(printer, [&](int done, int total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(printed) << printed.error();
    EXPECT_EQ(*printed, static_cast<int>(c.sizes.size()));
    EXPECT_EQ(progress.size(), c.sizes.size());
    EXPECT_EQ(progress.back(), std::make_pair(*printed, *printed));

    QPdfDocument out;
    ASSERT_EQ(out.load(printer.outputFileName()), QPdfDocument::Error::None);
    ASSERT_EQ(out.pageCount(), static_cast<int>(c.sizes.size()));
    for (int page = 0; page < out.pageCount(); ++page) {
      SCOPED_TRACE(page);
      const QSizeF points = out.pagePointSize(page);
      EXPECT_EQ(points.toSize(), c.sizes[page]);
      // The square where the sheet has it: dark inside, the paper white around it.
      const QImage image = out.render(page, (points / 4).toSize());
      const auto dark = [&](double x, double y) {
        return qGray(image.pixel(static_cast<int>(x * image.width()),
                                 static_cast<int>(y * image.height()))) < 64;
      };
      EXPECT_TRUE(dark(0.25, 0.25));
      EXPECT_FALSE(dark(0.05, 0.05));
      EXPECT_FALSE(dark(0.75, 0.75));
    }
  }
}

TEST(PrintPages, BytesThatAreNoPdfOrPagesItLacksAreRefused) {
  PrintablePdf document(QByteArray("isto não é um PDF"));
  EXPECT_EQ(document.pageCount(), 0);
  QPrinter printer;
  EXPECT_EQ(document.print(printer, {}).error(), "O PDF das folhas não pôde ser lido.");

  PrintablePdf one(pdfOf({layout(QPageSize::A4, QPageLayout::Portrait)}));
  printer.setPrintRange(QPrinter::PageRange);
  printer.setPageRanges(QPageRanges::fromString("4-5"));
  EXPECT_EQ(one.print(printer, {}).error(),
            "As páginas escolhidas não existem: as folhas têm 1 página(s).");
}

}  // namespace
}  // namespace calvara
