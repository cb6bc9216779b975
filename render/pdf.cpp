/*
 * Draws a list of sheets onto one PdfCanvas and returns the bytes of the file. For each sheet a
 * SheetFlow carries the current height y on the page, and header, body, notes and signatures are
 * drawn in that order, each starting where the one before left y. The footers come after the last
 * sheet, when the page total is known. The canvas keeps its first error, so success is checked
 * once, after saving.
 */
#include "render/pdf.h"

#include <ctime>

#include "core/util/text.h"
#include "render/pdf_layout.h"

namespace calvara {
namespace pdf {
namespace {

struct Theme {
  Rgb primary;
  Rgb accent;
  // Embedded once per document: every sheet's header draws the same handle, which is valid only
  // while the canvas lives.
  std::optional<PdfImage> logo;
  std::vector<std::string> signatures;  // trimmed, non-blank, when printed
};

void drawHeader(SheetFlow& flow, const SchoolInfo& school, const ExportSheet& sheet,
                const Theme& theme) {
  PdfCanvas& canvas = flow.canvas;
  const double top = flow.y;
  const double rowHeight = 52;
  if (theme.logo) canvas.image(*theme.logo, flow.left + 2, top + 3, 56, 46);

  std::vector<Para> middle = {
      {upperText(school.name), {Face::kBold, 10.5, theme.primary}},
      {sheet.title, {Face::kBold, 14, kText}, TextAlign::kCenter, 3},
  };
  if (!sheet.subtitle.empty()) {
    middle.push_back({sheet.subtitle, {Face::kRegular, 8, kSecondary}, TextAlign::kCenter, 2});
  }
  // Sixty points stay free on either side, for the logo and the year, so the title is centred on
  // the sheet even without a logo.
  const double middleWidth = flow.width - 120;
  const Block title = layout(canvas, std::move(middle), middleWidth);
  draw(canvas, title, flow.left + 60, top + (rowHeight - title.height) / 2, middleWidth);

  const Block year =
      layout(canvas,
             {{"Ano lectivo", {Face::kRegular, 7, kSecondary}, TextAlign::kRight},
              {std::to_string(school.year), {Face::kBold, 11, theme.primary}, TextAlign::kRight}},
             60);
  draw(canvas, year, flow.left + flow.width - 60, top + (rowHeight - year.height) / 2, 60);

  canvas.fillRect(flow.left, top + rowHeight, flow.width, 2.5, theme.primary);
  canvas.fillRect(flow.left, top + rowHeight + 3.5, flow.width, 1, theme.accent);
  // y moves by the shared constants, not by the height drawn: the strips end 56.5 points below
  // top, and a taller row here needs a matching kHeaderHeight.
  flow.y = top + kHeaderHeight + kHeaderGap;
  flow.markTop();
}

void drawNotes(SheetFlow& flow, const ExportSheet& sheet) {
  for (const std::string& note : sheet.notes) {
    const bool warning = note.starts_with("Atenção");
    const Block block =
        layout(flow.canvas,
               {{note, {Face::kRegular, 7, warning ? kWarning : kSecondary}, TextAlign::kLeft}},
               flow.width);
    // A note is laid out before this test because it is not split: it moves whole to a new page,
    // its 4-point gap included.
    if (!flow.fits(4 + block.height)) flow.newPage();
    flow.y += 4;
    draw(flow.canvas, block, flow.left, flow.y, flow.width);
    flow.y += block.height;
  }
}

void drawSignatures(SheetFlow& flow, const Theme& theme) {
  if (theme.signatures.empty()) return;
  constexpr double kRow = 36, kItem = 170;
  if (!flow.fits(10 + kRow)) flow.newPage();
  flow.y += 10;
  const double n = static_cast<double>(theme.signatures.size());
  // The width left over is shared out as half a gap on either side of each signature. With a width
  // of 760 and two signatures the gap is 210, so they start at 105 and 485.
  const double gap = (flow.width - kItem * n) / n;
  for (size_t i = 0; i < theme.signatures.size(); ++i) {
    const double x = flow.left + gap / 2 + static_cast<double>(i) * (kItem + gap);
    const Block text =
        layout(flow.canvas, {{theme.signatures[i], {Face::kRegular, 8, kText}}}, kItem);
    // Texts end on the bottom of the row, so one that wraps raises its own line and leaves the
    // row's height alone.
    const double textTop = flow.y + kRow - text.height;
    const double lineY = textTop - 3;
    flow.canvas.line(x + 5, lineY, x + 5 + 160, lineY, 0.7, kDetail);
    draw(flow.canvas, text, x, textTop, kItem);
  }
  flow.y += kRow;
}

void drawFooters(PdfCanvas& canvas, const SchoolInfo& school, std::string_view generatedOn) {
  std::string left = school.name;
  if (!school.locality.empty()) left += " — " + school.locality;
  left += " · Gerado em " + std::string(generatedOn) + " · " + std::string(kApplicationCredit);
  const TextStyle style{Face::kRegular, 6.5, kSecondary};
  const int total = canvas.pageCount();
  for (int i = 0; i < total; ++i) {
    canvas.usePage(i);
    // Each page is measured again, since sheets may differ in paper and orientation.
    const double width = canvas.pageWidth() - 2 * kMargin;
    // The bottom edge of the footer lies 4 points inside the bottom margin.
    const double top = canvas.pageHeight() - (kMargin - 4) - style.size * style.lineHeight;
    const std::string right = "Página " + std::to_string(i + 1) + " de " + std::to_string(total);
    canvas.text(kMargin, top, width, left, style, TextAlign::kLeft);
    canvas.text(kMargin, top, width, right, style, TextAlign::kRight);
  }
}

}  // namespace
}  // namespace pdf

std::string todayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char out[16];
  std::strftime(out, sizeof out, "%d/%m/%Y", &local);
  return out;
}

Result<std::string> makePdf(const SchoolInfo& school, const std::vector<ExportSheet>& sheets,
                            const PrintOptions& options, std::string_view generatedOn) {
  using namespace pdf;
  PdfCanvas canvas;
  Theme theme{colorOr(school.primaryColor, kDefaultPrimary),
              colorOr(school.accentColor, kDefaultAccent),
              std::nullopt,
              {}};
  // A logo that cannot be decoded is left out: the sheets matter more than the picture.
  if (school.logo) {
    if (auto logo = decodeLogo(*school.logo)) theme.logo = canvas.embed(*logo);
  }
  if (options.signatures) {
    for (const std::string& s : school.signatures) {
      const std::string_view trimmed = trimText(s);
      if (!trimmed.empty()) theme.signatures.emplace_back(trimmed);
    }
  }
  // Zero exactly when drawSignatures will print nothing.
  const double signatureAllowance = theme.signatures.empty() ? 0 : kSignatureAllowance;

  for (const ExportSheet& sheet : sheets) {
    SheetFlow flow(canvas, sheet, signatureAllowance);
    drawHeader(flow, school, sheet, theme);
    switch (sheet.kind) {
      case SheetKind::kGrid:
        drawGrids(flow, sheet, options);
        break;
      case SheetKind::kMatrix:
        drawBoard(flow, sheet, options);
        break;
      case SheetKind::kTable:
        drawTable(flow, sheet);
        break;
    }
    drawNotes(flow, sheet);
    drawSignatures(flow, theme);
  }
  if (sheets.empty()) canvas.addPage(297 * kMm, 210 * kMm);  // a PDF has at least one page
  drawFooters(canvas, school, generatedOn);
  canvas.setInfo(sheets.size() == 1 ? sheets[0].title : "Horários — " + school.name, school.name);
  std::string bytes = canvas.save();
  // Drawing does nothing after an error, and save can itself fail, so this one test covers the
  // whole run.
  if (!canvas.ok()) return Error{canvas.error()};
  return bytes;
}

}  // namespace calvara
