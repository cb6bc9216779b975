// CSV: the text's encoding (UTF-8, UTF-16 with its byte-order mark, else Windows-1252) and its
// separator (semicolon, comma or tab: the one that splits the first records most evenly) are
// detected; fields may be quoted, with "" for a quote and line breaks inside.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "core/util/text.h"
#include "import/cell_values.h"
#include "import/readers.h"
#include "import/sheet_builder.h"

namespace calvara {

namespace {

// Windows-1252's characters 0x80 to 0x9F (the five it leaves undefined read as U+FFFD).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool isUtf8(std::string_view text) {
  for (size_t p = 0; p < text.size();) {
    if (static_cast<unsigned char>(text[p]) < 0x80) {
      ++p;
      continue;
    }
    const size_t n = utf8Length(text, p);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t p) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[p]),
               b = static_cast<unsigned char>(bytes[p + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t p = 0; p + 1 < bytes.size(); p += 2) {
    char32_t c = unit(p);
    if (c >= 0xD800 && c <= 0xDBFF && p + 3 < bytes.size()) {
      const char32_t low = unit(p + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        p += 2;
      }
    }
    appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
  }
  return out;
}

std::string fromCp1252(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    appendUtf8(out, b < 0x80 ? b : b < 0xA0 ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

// Splits the text into records of fields.
class CsvSplitter {
 public:
  CsvSplitter(std::string_view text, char separator) : text_(text), separator_(separator) {}

  // The next record's fields; false at the end of the text.
  bool next(std::vector<std::string>& fields) {
    fields.clear();
    if (p_ >= text_.size()) return false;
    std::string field;
    bool quoted = false, inQuotes = false;
    for (; p_ < text_.size(); ++p_) {
      const char c = text_[p_];
      if (inQuotes) {
        if (c == '"') {
          if (p_ + 1 < text_.size() && text_[p_ + 1] == '"') {
            field += '"';
            ++p_;
          } else {
            inQuotes = false;
          }
        } else {
          field += c;
        }
      } else if (c == '"' && field.empty() && !quoted) {
        inQuotes = quoted = true;
      } else if (c == separator_) {
        fields.push_back(std::move(field));
        field.clear();
        quoted = false;
      } else if (c == '\n' || c == '\r') {
        if (c == '\r' && p_ + 1 < text_.size() && text_[p_ + 1] == '\n') ++p_;
        ++p_;
        break;
      } else {
        field += c;
      }
    }
    fields.push_back(std::move(field));
    return true;
  }

 private:
  std::string_view text_;
  char separator_;
  size_t p_ = 0;
};

// How evenly `separator` splits the first records: the number of records with the most common
// count of fields, when that count is above one, then that count.
std::pair<size_t, size_t> separatorScore(std::string_view text, char separator) {
  CsvSplitter split(text, separator);
  std::map<size_t, size_t> counts;
  std::vector<std::string> fields;
  for (int i = 0; i < 50 && split.next(fields); ++i) {
    if (fields.size() > 1 || !fields[0].empty()) ++counts[fields.size()];
  }
  std::pair<size_t, size_t> best{0, 0};
  for (const auto& [fieldCount, records] : counts) {
    if (fieldCount > 1) best = std::max(best, std::pair{records, fieldCount});
  }
  return best;
}

}  // namespace

Result<Workbook> readCsv(std::string_view bytes, std::string sheetName,
                         const ImportLimits& limits) {
  std::string text;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    text = bytes.substr(3);
  } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    text = fromUtf16(bytes.substr(2), bytes[0] == '\xFE');
  } else if (bytes.find('\0') != std::string_view::npos) {
    return Error{"O ficheiro não é texto nem uma folha de cálculo (XLSX, ODS ou CSV)."};
  } else {
    text = isUtf8(bytes) ? std::string(bytes) : fromCp1252(bytes);
  }

  char separator = ',';
  std::pair<size_t, size_t> best{0, 0};
  for (const char candidate : {';', ',', '\t'}) {
    const auto score = separatorScore(text, candidate);
    if (score > best) {
      best = score;
      separator = candidate;
    }
  }

  SheetBuilder sheet(std::move(sheetName), limits);
  CsvSplitter split(text, separator);
  std::vector<std::string> fields;
  for (size_t row = 0; split.next(fields); ++row) {
    for (size_t column = 0; column < fields.size(); ++column) {
      if (fields[column].empty()) continue;
      if (Status s = sheet.put(row, column, textCell(std::move(fields[column]))); !s) {
        return Error{s.error()};
      }
    }
  }
  Result<Sheet> done = std::move(sheet).finish();
  if (!done) return Error{done.error()};
  Workbook out;
  out.sheets.push_back(std::move(done).value());
  return out;
}

}  // namespace calvara
