/*
 * Builds an Excel workbook from the export sheets in a temporary file and returns its bytes.
 * makeXlsx creates the workbook, decodes the logo once, settles the worksheet names and runs one
 * SheetWriter per sheet, which writes the title rows, the body for the sheet's kind and the notes
 * with signatures, then sets up the page. Looks are plain values that Formats turns into workbook
 * formats, shared over all the worksheets. The library writes the file when the workbook is
 * closed, so closing has to come before the bytes are read back.
 */
#include "render/xlsx.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "core/util/text.h"
#include "render/colors.h"
#include "render/logo.h"
#include "render/pdf.h"
#include "render/printable_text.h"

namespace calvara {
namespace {

constexpr lxw_color_t kBorderGrey = 0x9A9A9A;
constexpr lxw_color_t kGrey = 0x666666;
constexpr lxw_color_t kDetail = 0x333333;

// Rounds and clamps each channel before packing as 0xRRGGBB, so that a value out of range cannot
// spill into the next channel: 74, 37, 17 gives 0x4A2511.
lxw_color_t toLxw(const Rgb& c) {
  auto v = [](double x) { return static_cast<lxw_color_t>(std::clamp(std::round(x), 0.0, 255.0)); };
  return (v(c.r) << 16) | (v(c.g) << 8) | v(c.b);
}

size_t characters(std::string_view text) {
  size_t n = 0;
  // An invalid byte counts as one character; the minimum step of 1 also keeps the loop from
  // standing still.
  for (size_t p = 0; p < text.size(); ++n) p += std::max<size_t>(1, utf8Length(text, p));
  return n;
}

// First `count` characters of the text.
std::string firstCharacters(std::string_view text, size_t count) {
  size_t p = 0;
  for (size_t n = 0; n < count && p < text.size(); ++n) {
    // Steps over whole characters, so the cut does not fall inside a multi-byte one.
    p += std::max<size_t>(1, utf8Length(text, p));
  }
  return std::string(text.substr(0, p));
}

std::string join(const std::vector<std::string>& lines, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < lines.size(); ++i) out += (i > from ? "\n" : "") + lines[i];
  return out;
}

// Every cell's look; equal looks share one format of the workbook.
struct Look {
  bool bold = false, italic = false;
  double size = 10;
  lxw_color_t font = LXW_COLOR_BLACK;
  std::optional<lxw_color_t> fill;
  bool border = false;
  std::optional<lxw_color_t> thickLeft;
  std::optional<lxw_color_t> mediumBottom;
  uint8_t align = LXW_ALIGN_NONE;
  bool vcenter = false, top = false, wrap = false;

  // 0x1000000 lies just above the largest 24-bit colour, which keeps "no fill" apart from a black
  // fill of 0. A new field of Look has to be added here too, or looks that differ in it alone
  // would share one format.
  auto key() const {
    return std::tuple(bold, italic, size, font, fill.value_or(0x1000000), border,
                      thickLeft.value_or(0x1000000), mediumBottom.value_or(0x1000000), align,
                      vcenter, top, wrap);
  }
};

// Holds one format per distinct look for a single workbook. The workbook owns the formats, so the
// pointers are valid until it is closed.
class Formats {
 public:
  explicit Formats(lxw_workbook* wb) : wb_(wb) {}
  lxw_format* get(const Look& look) {
    auto [it, added] = cache_.try_emplace(look.key(), nullptr);
    if (!added) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    format_set_font_name(f, "Arial");
    format_set_font_size(f, look.size);
    format_set_font_color(f, look.font);
    if (look.bold) format_set_bold(f);
    if (look.italic) format_set_italic(f);
    if (look.fill) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, *look.fill);
    }
    if (look.border) {
      format_set_border(f, LXW_BORDER_THIN);
      format_set_border_color(f, kBorderGrey);
    }
    // format_set_border sets all four sides, so the coloured left and bottom edges have to follow
    // it.
    if (look.thickLeft) {
      format_set_left(f, LXW_BORDER_THICK);
      format_set_left_color(f, *look.thickLeft);
    }
    if (look.mediumBottom) {
      format_set_bottom(f, LXW_BORDER_MEDIUM);
      format_set_bottom_color(f, *look.mediumBottom);
    }
    // Horizontal and vertical alignment are kept apart by the library, so the calls add up;
    // between the two vertical ones the later wins.
    if (look.align != LXW_ALIGN_NONE) format_set_align(f, look.align);
    if (look.vcenter) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (look.top) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (look.wrap) format_set_text_wrap(f);
    it->second = f;
    return f;
  }

 private:
  lxw_workbook* wb_;
  std::map<decltype(Look{}.key()), lxw_format*> cache_;
};

struct Fragment {
  Look look;
  std::string text;
};

// The logo as the workbook embeds it: an 8-bit PNG of the decoded image.
struct WorkbookLogo {
  std::string png;
  int width = 0, height = 0;
};

// The footer's codes: Excel takes at most 255 characters, so a long school name is shortened
// there (ending in "…") and the page numbers stay.
std::string footerCodes(std::string_view schoolName) {
  // "&" starts a code in a footer, and doubling it prints the character itself.
  auto escape = [](std::string_view s) {
    std::string out;
    for (char c : s) out += c == '&' ? std::string("&&") : std::string(1, c);
    return out;
  };
  const std::string tail = " · " + escape(kApplicationCredit) + "&R&8Página &P de &N";
  const std::string head = "&L&8";
  const std::string name = escape(printableText(schoolName));
  constexpr size_t kMax = 255;
  // Unsigned arithmetic: the fixed parts must stay well below 255 characters together.
  const size_t room = kMax - characters(head) - characters(tail);
  if (characters(name) <= room) return head + name + tail;
  std::string cut = firstCharacters(name, room - 1);
  // An "&" left alone would escape the ellipsis.
  size_t amps = 0;
  while (amps < cut.size() && cut[cut.size() - 1 - amps] == '&') ++amps;
  // An odd run means the cut fell inside a doubled pair: "A&&B" cut after two characters is "A&"
  // and loses its "&", while "A&&" stays whole.
  if (amps % 2 == 1) cut.pop_back();
  return head + cut + "…" + tail;
}

// Writes one ExportSheet into one worksheet. It borrows everything it is given, so the arguments
// must outlive it; the Formats object is common to the worksheets of a workbook, which is how
// equal looks share a format.
class SheetWriter {
 public:
  SheetWriter(lxw_workbook* wb, lxw_worksheet* ws, Formats& formats, const SchoolInfo& school,
              const PrintOptions& options, const std::optional<WorkbookLogo>& logo)
      : wb_(wb),
        ws_(ws),
        formats_(formats),
        school_(school),
        options_(options),
        logo_(logo),
        primary_(toLxw(workbookPrimary(school.primaryColor))) {}

  void write(const ExportSheet& sheet) {
    switch (sheet.kind) {
      case SheetKind::kGrid:
        grid(sheet);
        break;
      case SheetKind::kMatrix:
        board(sheet);
        break;
      case SheetKind::kTable:
        table(sheet);
        break;
    }
    worksheet_gridlines(ws_, LXW_HIDE_ALL_GRIDLINES);
    worksheet_set_tab_color(ws_, toLxw(colorOr(school_.primaryColor, kDefaultPrimary)));
    worksheet_set_paper(ws_, sheet.paper == Paper::kA3 ? 8 : 9);
    if (sheet.orientation == Orientation::kLandscape) {
      worksheet_set_landscape(ws_);
    } else {
      worksheet_set_portrait(ws_);
    }
    // One page wide for every kind; grids are also held to one page in height, while 0 lets boards
    // and tables run over as many pages as they need.
    worksheet_fit_to_pages(ws_, 1, sheet.kind == SheetKind::kGrid ? 1 : 0);
    worksheet_center_horizontally(ws_);
    worksheet_set_margins(ws_, 0.4, 0.4, 0.45, 0.5);
    lxw_header_footer_options header{};
    header.margin = 0.2;
    worksheet_set_header_opt(ws_, "", &header);
    lxw_header_footer_options footer{};
    footer.margin = 0.25;
    worksheet_set_footer_opt(ws_, footerCodes(school_.name).c_str(), &footer);
  }

 private:
  lxw_format* fmt(const Look& look) { return formats_.get(look); }

  void text(lxw_row_t r, lxw_col_t c, const std::string& value, const Look& look) {
    if (value.empty()) {
      // A blank cell still carries its format, which keeps borders and fill on empty slots.
      worksheet_write_blank(ws_, r, c, fmt(look));
    } else {
      worksheet_write_string(ws_, r, c, printableText(value).c_str(), fmt(look));
    }
  }

  // Writes one cell with several runs of text, each in its own font. Empty parts are dropped
  // first, so the count below is of runs that hold text.
  void rich(lxw_row_t r, lxw_col_t c, const std::vector<Fragment>& parts, const Look& cell) {
    std::vector<Fragment> kept;
    for (const Fragment& p : parts) {
      if (!p.text.empty()) kept.push_back({p.look, printableText(p.text)});
    }
    if (kept.size() < 2) {  // the writer wants two runs at least
      // With a single run the cell keeps its own fill, borders and alignment and takes the run's
      // weight, size and colour.
      Look look = cell;
      if (!kept.empty()) {
        look.bold = kept[0].look.bold;
        look.size = kept[0].look.size;
        look.font = kept[0].look.font;
      }
      return text(r, c, kept.empty() ? "" : kept[0].text, look);
    }
    // Sized up front: `pointers` holds addresses of its elements, which a growing vector could
    // move. The strings are those in `kept`, unchanged until the write below.
    std::vector<lxw_rich_string_tuple> tuples(kept.size());
    std::vector<lxw_rich_string_tuple*> pointers;
    for (size_t i = 0; i < kept.size(); ++i) {
      tuples[i] = {fmt(kept[i].look), const_cast<char*>(kept[i].text.c_str())};
      pointers.push_back(&tuples[i]);
    }
    pointers.push_back(nullptr);
    worksheet_write_rich_string(ws_, r, c, pointers.data(), fmt(cell));
  }

  void merge(lxw_row_t r1, lxw_col_t c1, lxw_row_t r2, lxw_col_t c2, const Look& look) {
    // The library refuses to merge a single cell. A merge also writes its own empty first cell, so
    // the value must be written after merge, as the callers do.
    if (r1 == r2 && c1 == c2) return;
    worksheet_merge_range(ws_, r1, c1, r2, c2, "", fmt(look));
  }

  // Rows 1–3 (title block) and the spacer; content starts on row 5.
  void titleRows(const ExportSheet& sheet, lxw_col_t n) {
    Look name{
        .bold = true, .size = 12, .font = primary_, .align = LXW_ALIGN_CENTER, .vcenter = true};
    Look title{.bold = true, .size = 15, .align = LXW_ALIGN_CENTER, .vcenter = true};
    Look sub{.size = 9,
             .font = kGrey,
             .mediumBottom = primary_,
             .align = LXW_ALIGN_CENTER,
             .vcenter = true};
    const std::string subtitle =
        sheet.subtitle.empty() ? "Ano lectivo " + std::to_string(school_.year)
                               : sheet.subtitle + " · Ano lectivo " + std::to_string(school_.year);
    const std::pair<const Look*, std::string> rows[] = {
        {&name, upperText(school_.name)}, {&title, sheet.title}, {&sub, subtitle}};
    const double heights[] = {20, 24, 16};
    for (lxw_row_t r = 0; r < 3; ++r) {
      merge(r, 0, r, n - 1, *rows[r].first);
      text(r, 0, rows[r].second, *rows[r].first);
      if (n == 1 && r == 2) text(r, 0, rows[r].second, *rows[r].first);
      worksheet_set_row(ws_, r, heights[r], nullptr);
    }
    worksheet_set_row(ws_, 3, 6, nullptr);
    if (logo_) {
      lxw_image_options o{};
      o.x_offset = 9;  // a tenth of the first column and of the first row
      o.y_offset = 3;
      // Each axis is scaled to 54 from its pixels: 216 pixels give a factor of 0.25.
      o.x_scale = 54.0 / logo_->width;
      o.y_scale = 54.0 / logo_->height;
      worksheet_insert_image_buffer_opt(ws_, 0, 0,
                                        reinterpret_cast<const unsigned char*>(logo_->png.data()),
                                        logo_->png.size(), &o);
    }
  }

  // Picks size, fill and left bar by the kind of cell. The conflict colours and a lesson's own
  // colour are used whatever options_.color says; that option governs the green fill of free cells
  // here. A colour that is missing or cannot be parsed leaves the plain bordered look.
  Look lessonLook(const CellSlot& cell, bool small) const {
    Look look{.size = small ? 7.0 : 10.0,
              .border = true,
              .align = LXW_ALIGN_CENTER,
              .vcenter = true,
              .wrap = true};
    if (!cell) return look;
    if (std::holds_alternative<FreeCell>(*cell)) {
      look.italic = true;
      look.size = small ? 7 : 8;
      look.font = 0x2B8A3E;
      if (options_.color) look.fill = 0xEBFBEE;
    } else if (const auto* lesson = std::get_if<LessonCell>(&*cell)) {
      if (lesson->conflict) {
        look.fill = 0xFFE3E3;
        look.thickLeft = 0xE03131;
      } else if (auto c = lesson->color ? parseColor(*lesson->color) : std::nullopt) {
        look.fill = toLxw(lighten(*c, 0.8));
        look.thickLeft = toLxw(*c);
      }
    }
    return look;
  }

  // A grid or board cell's value in its look; cont cells are not written.
  void lessonValue(lxw_row_t r, lxw_col_t c, const CellSlot& cell, const Look& look, bool plain) {
    if (!cell) return text(r, c, "", look);
    if (const auto* free = std::get_if<FreeCell>(&*cell)) return text(r, c, free->text, look);
    const auto* lesson = std::get_if<LessonCell>(&*cell);
    if (!lesson) return;
    // Boards ask for `plain`, which puts the lines in one run at the look's own size; lists do the
    // same, as their first line gets no emphasis.
    if (lesson->list || plain) return text(r, c, join(lesson->lines), look);
    std::vector<Fragment> parts = {
        {{.bold = true, .size = 9}, lesson->lines.empty() ? "" : lesson->lines[0]}};
    if (lesson->lines.size() > 1) {
      // The line feed belongs to the second run, so an absent second line leaves no empty line
      // behind: "A", "B", "C" become the runs "A" and "\nB\nC".
      parts.push_back({{.size = 8, .font = kDetail}, "\n" + join(lesson->lines, 1)});
    }
    rich(r, c, parts, look);
  }

  void grid(const ExportSheet& sheet) {
    // A first pass finds the widest section and the longest lesson, because column widths and the
    // row height are common to all sections.
    size_t widest = 1;
    size_t lines = 1;
    for (const GridSection& s : sheet.grids) {
      widest = std::max(widest, s.columns.size());
      for (const auto& row : s.cells) {
        for (const CellSlot& cell : row) {
          if (cell && std::holds_alternative<LessonCell>(*cell)) {
            lines = std::max(lines, std::get<LessonCell>(*cell).lines.size());
          }
        }
      }
    }
    const lxw_col_t n = static_cast<lxw_col_t>(1 + widest);
    columns_ = n;
    worksheet_set_column(ws_, 0, 0, 12, nullptr);
    const double room = sheet.orientation == Orientation::kLandscape ? 150 : 100;
    // Shares the room among the columns within 13 to 30: five columns get 30 in landscape and 20
    // in portrait, ten get 15 and 13. `widest` is at least 1, so n - 1 is not zero.
    worksheet_set_column(ws_, 1, n - 1, std::clamp(std::floor(room / (n - 1)), 13.0, 30.0),
                         nullptr);
    titleRows(sheet, n);
    const Look heading{
        .bold = true,
        .size = 10,
        .fill = options_.color ? toLxw(lighten(*parseColor("#4a2511"), 0.88)) : 0xEEEEEE,
        .border = true,
        .align = LXW_ALIGN_CENTER,
        .vcenter = true,
        .wrap = true};
    const Look band{.size = 7,
                    .font = kGrey,
                    .fill = 0xF1F3F5,
                    .border = true,
                    .align = LXW_ALIGN_CENTER,
                    .vcenter = true};
    // Twelve points per line and 8 of padding: two lines make 32 and are raised to 34, four make
    // 56.
    const double rowHeight = std::max(34.0, static_cast<double>(lines) * 12 + 8);
    lxw_row_t r = 4;
    for (const GridSection& s : sheet.grids) {
      if (!s.title.empty()) {
        const Look title{.bold = true, .size = 11};
        merge(r, 0, r, n - 1, title);
        text(r, 0, s.title, title);
        ++r;
      }
      worksheet_set_row(ws_, r, 20, nullptr);
      text(r, 0, "Tempo", heading);
      for (size_t c = 0; c < s.columns.size(); ++c) {
        text(r, static_cast<lxw_col_t>(c + 1), s.columns[c], heading);
      }
      ++r;
      // Sheet row of each period row, counting the band rows.
      std::vector<lxw_row_t> at(s.rows.size());
      // Found before writing because a merged lesson needs the sheet rows further down. With r = 6
      // and a break after the second of three periods, the rows are 6, 7 and 9, and next ends at
      // 10.
      lxw_row_t next = r;
      for (size_t k = 0; k < s.rows.size(); ++k) {
        at[k] = next;
        next += s.rows[k].breakAfter ? 2 : 1;
      }
      for (size_t k = 0; k < s.rows.size(); ++k) {
        const PeriodRow& row = s.rows[k];
        worksheet_set_row(ws_, at[k], rowHeight, nullptr);
        rich(at[k], 0,
             {{{.bold = true, .size = 10}, row.label},
              {{.size = 8, .font = kGrey}, "\n" + row.time}},
             {.border = true, .align = LXW_ALIGN_CENTER, .vcenter = true, .wrap = true});
        for (size_t c = 0; c < s.cells[k].size(); ++c) {
          const CellSlot& cell = s.cells[k][c];
          // Left to the lesson's merge, since writing here could land inside the merged range.
          if (cell && std::holds_alternative<ContCell>(*cell)) continue;
          const lxw_col_t col = static_cast<lxw_col_t>(c + 1);
          const Look look = lessonLook(cell, false);
          if (const auto* lesson = cell ? std::get_if<LessonCell>(&*cell) : nullptr) {
            // For example, a lesson at k = 1 with span 3 and a break after row 2 ends at 2, so its
            // merge does not cover the band row.
            size_t end = k;
            // Down to the last covered row, but never past the row that carries the big break.
            while (end + 1 < k + static_cast<size_t>(lesson->span) && end + 1 < s.rows.size() &&
                   !s.rows[end].breakAfter) {
              ++end;
            }
            merge(at[k], col, at[end], col, look);
          }
          lessonValue(at[k], col, cell, look, false);
        }
        if (row.breakAfter) {
          const lxw_row_t b = at[k] + 1;
          worksheet_set_row(ws_, b, 12, nullptr);
          merge(b, 0, b, n - 1, band);
          text(b, 0, upperText(*row.breakAfter), band);
        }
      }
      r = next + 1;  // one empty row after the section
    }
    tail(sheet, r, n);
  }

  void board(const ExportSheet& sheet) {
    size_t widest = 1;
    for (const MatrixSection& s : sheet.matrices) {
      widest = std::max(widest, s.days.size() * s.periods.size());
    }
    const lxw_col_t n = static_cast<lxw_col_t>(1 + widest);
    worksheet_set_column(ws_, 0, 0, 15, nullptr);
    worksheet_set_column(ws_, 1, n - 1, 6.2, nullptr);
    titleRows(sheet, n);
    const Look border{
        .bold = true, .size = 9, .border = true, .align = LXW_ALIGN_CENTER, .vcenter = true};
    Look day = border;
    day.fill = options_.color ? toLxw(lighten(*parseColor("#4a2511"), 0.85)) : 0xE9ECEF;
    const Look period{.size = 8,
                      .fill = 0xF8F9FA,
                      .border = true,
                      .align = LXW_ALIGN_CENTER,
                      .vcenter = true,
                      .wrap = true};
    const Look label{.bold = true, .size = 8, .border = true, .vcenter = true};
    lxw_row_t r = 4;
    bool first = true;
    for (const MatrixSection& s : sheet.matrices) {
      const Look title{.bold = true, .size = 11};
      merge(r, 0, r, n - 1, title);
      text(r, 0, s.title, title);
      ++r;
      merge(r, 0, r + 1, 0, border);
      text(r, 0, "Turma", border);
      const size_t periods = s.periods.size();
      for (size_t d = 0; d < s.days.size(); ++d) {
        // With 6 periods a day, the third day (d = 2) starts at column 1 + 12 = 13.
        const lxw_col_t c0 = static_cast<lxw_col_t>(1 + d * periods);
        // Without periods the merge below would end one column before it starts.
        if (periods == 0) continue;
        merge(r, c0, r, c0 + static_cast<lxw_col_t>(periods) - 1, day);
        text(r, c0, s.days[d], day);
        for (size_t t = 0; t < periods; ++t) {
          rich(r + 1, c0 + static_cast<lxw_col_t>(t),
               {{{.bold = true, .size = 8}, s.periods[t]},
                {{.size = 6, .font = kGrey}, "\n" + (t < s.times.size() ? s.times[t] : "")}},
               period);
        }
      }
      worksheet_set_row(ws_, r + 1, 24, nullptr);
      // A worksheet has a single range of repeated rows, so the first section's headings are the
      // ones printed on further pages.
      if (first) worksheet_repeat_rows(ws_, r, r + 1);
      first = false;
      r += 2;
      for (const MatrixRow& row : s.rows) {
        worksheet_set_row(ws_, r, 26, nullptr);
        text(r, 0, row.label, label);
        for (size_t c = 0; c < row.cells.size(); ++c) {
          const CellSlot& cell = row.cells[c];
          if (cell && std::holds_alternative<ContCell>(*cell)) continue;
          const lxw_col_t col = static_cast<lxw_col_t>(c + 1);
          const Look look = lessonLook(cell, true);
          if (const auto* lesson = cell ? std::get_if<LessonCell>(&*cell) : nullptr) {
            // Cell c sits in column c + 1, so the last covered column is c + span: c = 2 and span
            // 2 cover columns 3 and 4. The limit keeps the merge within the row.
            const size_t last = std::min(c + static_cast<size_t>(lesson->span), row.cells.size());
            merge(r, col, r, static_cast<lxw_col_t>(last), look);
          }
          lessonValue(r, col, cell, look, true);
        }
        ++r;
      }
      ++r;
    }
    tail(sheet, r, n);
  }

  void table(const ExportSheet& sheet) {
    const lxw_col_t n = static_cast<lxw_col_t>(std::max<size_t>(1, sheet.columns.size()));
    const double sum = std::accumulate(sheet.columns.begin(), sheet.columns.end(), 0.0,
                                       [](double a, const TableColumn& c) { return a + c.width; });
    // Turns relative widths into column widths that add up to about 150 or 100: of a sum of 60, a
    // width of 12 becomes 30 in landscape.
    const double scale = (sheet.orientation == Orientation::kLandscape ? 150 : 100) / sum;
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
      worksheet_set_column(ws_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                           std::max(8.0, std::round(sheet.columns[c].width * scale)), nullptr);
    }
    titleRows(sheet, n);
    auto alignOf = [](const TableColumn& c) {
      return c.align == Align::kCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT;
    };
    worksheet_set_row(ws_, 4, 20, nullptr);
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
      text(4, static_cast<lxw_col_t>(c), sheet.columns[c].label,
           {.bold = true,
            .size = 9,
            .fill = 0xF1F3F5,
            .border = true,
            .align = static_cast<uint8_t>(alignOf(sheet.columns[c])),
            .vcenter = true,
            .wrap = true});
    }
    worksheet_repeat_rows(ws_, 4, 4);
    const double height = sheet.columns.size() == 7 ? 30 : 16;
    const lxw_row_t first = 5;
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
      const TableRow& row = sheet.rows[i];
      const lxw_row_t r = first + static_cast<lxw_row_t>(i);
      worksheet_set_row(ws_, r, height, nullptr);
      for (size_t c = 0; c < sheet.columns.size(); ++c) {
        const Look look{.bold = row.style != RowStyle::kNormal,
                        .size = 9,
                        .fill = row.style == RowStyle::kTotal ? std::optional<lxw_color_t>(0xE9ECEF)
                                : row.style == RowStyle::kSubtotal
                                    ? std::optional<lxw_color_t>(0xF8F9FA)
                                    : std::nullopt,
                        .border = true,
                        .align = static_cast<uint8_t>(alignOf(sheet.columns[c])),
                        .vcenter = true,
                        .wrap = true};
        const lxw_col_t col = static_cast<lxw_col_t>(c);
        const TableValue value = c < row.cells.size() ? row.cells[c] : TableValue(std::string());
        if (sheet.sumColumn && static_cast<size_t>(*sheet.sumColumn) == c && !row.sumOf.empty()) {
          std::string formula = "=SUM(";
          for (size_t k = 0; k < row.sumOf.size(); ++k) {
            char cell[32];
            // sumOf holds indexes into sheet.rows. For 0 and 1 in the fourth column the formula
            // becomes =SUM(D6,D7), as `first` is 5 and cell names count from 1.
            lxw_rowcol_to_cell(cell, first + static_cast<lxw_row_t>(row.sumOf[k]), col);
            formula += (k ? "," : "") + std::string(cell);
          }
          formula += ")";
          // Stored as the formula's result for programs that show the file without recalculating;
          // 0 if the value is text.
          const double* cached = std::get_if<double>(&value);
          worksheet_write_formula_num(ws_, r, col, formula.c_str(), fmt(look),
                                      cached ? *cached : 0);
        } else if (const auto* number = std::get_if<double>(&value)) {
          worksheet_write_number(ws_, r, col, *number, fmt(look));
        } else {
          text(r, col, std::get<std::string>(value), look);
        }
      }
    }
    tail(sheet, first + static_cast<lxw_row_t>(sheet.rows.size()) + 1, n);
  }

  // Notes from row r, then the signature lines.
  void tail(const ExportSheet& sheet, lxw_row_t r, lxw_col_t n) {
    for (const std::string& note : sheet.notes) {
      const bool warning = note.starts_with("Atenção");
      const Look look{.italic = true,
                      .size = 8,
                      .font = warning ? 0xC92A2Au : kGrey,
                      .top = true,
                      .wrap = true};
      merge(r, 0, r, n - 1, look);
      text(r, 0, note, look);
      // A spreadsheet does not fit the height of merged cells to their text, so it is estimated at
      // 9 characters per column: 200 characters over 6 columns make 200 / 54, rounded up to 4
      // lines or 48 points.
      const double lines = std::ceil(static_cast<double>(characters(note)) / (n * 9.0));
      worksheet_set_row(ws_, r, std::max(14.0, lines * 12), nullptr);
      ++r;
    }
    std::vector<std::string> signatures;
    if (options_.signatures) {
      for (const std::string& s : school_.signatures) {
        // Blank names are dropped here, before the columns are divided by the count.
        const std::string_view t = trimText(s);
        if (!t.empty()) signatures.emplace_back(t);
      }
    }
    if (signatures.empty()) return;
    r += 2;
    // Columns per signature: 6 columns and 2 signatures give 3 each. The minimum of 1 applies when
    // there are more signatures than columns, and the loop then stops at the last column.
    const lxw_col_t w = std::max<lxw_col_t>(1, n / static_cast<lxw_col_t>(signatures.size()));
    const Look look{.size = 9, .align = LXW_ALIGN_CENTER};
    worksheet_set_row(ws_, r, 28, nullptr);
    for (size_t i = 0; i < signatures.size(); ++i) {
      const lxw_col_t start = static_cast<lxw_col_t>(i) * w;
      if (start >= n) break;
      const lxw_col_t end = std::min<lxw_col_t>(n - 1, start + w - 1);
      merge(r, start, r, end, look);
      merge(r + 1, start, r + 1, end, look);
      text(r, start, std::string(30, '_'), look);
      text(r + 1, start, signatures[i], look);
    }
  }

  lxw_workbook* wb_;
  lxw_worksheet* ws_;
  Formats& formats_;
  const SchoolInfo& school_;
  const PrintOptions& options_;
  const std::optional<WorkbookLogo>& logo_;
  lxw_color_t primary_;
  lxw_col_t columns_ = 1;
};

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values, which bytes of UTF-8 can be
  // as plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Returns one name per sheet in the same order, which makeXlsx relies on when it indexes them.
// Excel allows 31 characters in a name; two sheets called "Turma" become "Turma" and "Turma (2)".
std::vector<std::string> worksheetNames(const std::vector<ExportSheet>& sheets) {
  std::vector<std::string> names;
  std::vector<std::string> taken;  // spreadsheets compare sheet names regardless of case
  for (const ExportSheet& sheet : sheets) {
    const std::string base = printableText(sheet.name);
    std::string name = base.empty() ? "Folha" : firstCharacters(base, 31);
    for (int n = 2; std::find(taken.begin(), taken.end(), lowerAscii(name)) != taken.end(); ++n) {
      const std::string suffix = " (" + std::to_string(n) + ")";
      // The base gives way to the suffix: " (2)" takes 4 characters and leaves 27.
      name = firstCharacters(base, 31 - suffix.size()) + suffix;
    }
    taken.push_back(lowerAscii(name));
    names.push_back(name);
  }
  return names;
}

Result<std::string> makeXlsx(const SchoolInfo& school, const std::vector<ExportSheet>& sheets,
                             const PrintOptions& options) {
  std::error_code ec;
  std::string path = (std::filesystem::temp_directory_path(ec) / "calvara-XXXXXX.xlsx").string();
  // Creates the file and writes its name into `path`; 5 is the length of ".xlsx", which stays
  // behind the replaced X's.
  const int fd = mkstemps(path.data(), 5);
  if (fd < 0) return Error{"Não foi possível criar o ficheiro temporário do Excel."};
  close(fd);
  // Deletes the file on each way out, failures included. It refers to `path` and so has to be
  // declared after it.
  struct Remove {
    const std::string& path;
    ~Remove() { std::remove(path.c_str()); }
  } removeAtEnd{path};

  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) return Error{"Não foi possível iniciar o ficheiro Excel."};
  const std::string title = printableText("Horários — " + school.name);
  lxw_doc_properties properties{};
  properties.title = const_cast<char*>(title.c_str());
  properties.author = const_cast<char*>("Calvara");
  workbook_set_properties(wb, &properties);

  Formats formats(wb);
  // Decoded once for every worksheet; a logo that cannot be is left out.
  std::optional<WorkbookLogo> logo;
  if (school.logo) {
    if (auto decoded = decodeLogo(*school.logo)) {
      logo = WorkbookLogo{logoPng(*decoded), decoded->width, decoded->height};
      if (logo->png.empty()) logo.reset();
    }
  }
  const std::vector<std::string> names = worksheetNames(sheets);
  for (size_t i = 0; i < sheets.size(); ++i) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, names[i].c_str());
    // A name the spreadsheet refuses (one that starts or ends with an apostrophe) is numbered.
    if (!ws) ws = workbook_add_worksheet(wb, ("Folha " + std::to_string(i + 1)).c_str());
    if (!ws) {
      // Closing also frees the workbook, so an early return has to do it.
      workbook_close(wb);
      return Error{"Não foi possível criar a folha \"" + names[i] + "\" do Excel."};
    }
    SheetWriter(wb, ws, formats, school, options, logo).write(sheets[i]);
  }
  // A workbook needs at least one sheet, so an export without sheets gets an empty one.
  if (sheets.empty()) workbook_add_worksheet(wb, "Folha");
  // Writes the file and frees the workbook with its formats; `wb` and the pointers cached in
  // `formats` must not be used after it.
  if (const lxw_error e = workbook_close(wb); e != LXW_NO_ERROR) {
    return Error{std::string("Não foi possível gravar o ficheiro Excel: ") + lxw_strerror(e) + "."};
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) return Error{"Não foi possível ler o ficheiro Excel gerado."};
  return bytes.str();
}

}  // namespace calvara
