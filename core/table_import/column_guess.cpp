/*
 * Finds the heading row of a sheet and assigns its columns to record fields by comparing folded
 * headings with fixed lists of known ones. guessColumns() has each of the first rows scored by
 * guessRow(), which folds the cells, scores them against the fields of the import kind and hands
 * out fields from the best match down. The row with the highest sum wins. The known headings must
 * be written as foldHeading() would return them, or they can never match.
 */
#include "core/table_import/column_guess.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/util/text.h"

namespace calvara {

namespace {

using Headings = std::span<const std::string_view>;

// Headings are written folded. Longer forms first only for reading; matching does not care.
constexpr std::string_view kCode[] = {"codigo", "cod", "code", "sigla", "iniciais"};
constexpr std::string_view kTeacherName[] = {"nome",    "nome completo", "professor", "professora",
                                             "docente", "name",          "full name", "teacher"};
constexpr std::string_view kGender[] = {"genero", "sexo", "gender", "sex"};
constexpr std::string_view kTeacherSubjects[] = {
    "disciplinas", "disciplina", "disciplinas grupo", "grupo", "grupo disciplinar", "subjects"};
constexpr std::string_view kPhone[] = {"telefone", "telemovel", "celular", "contacto", "contato",
                                       "tel",      "telef",     "phone",   "mobile"};
constexpr std::string_view kMaxPerWeek[] = {"max semana", "maximo por semana", "tempos por semana",
                                            "max per week", "max week"};
constexpr std::string_view kMaxPerDay[] = {"max dia",        "max por dia", "maximo por dia",
                                           "tempos por dia", "max per day", "max day"};

constexpr std::string_view kClassName[] = {"turma", "nome", "nome da turma", "name", "class"};
constexpr std::string_view kGrade[] = {"classe", "ano", "nivel", "grade", "year"};
constexpr std::string_view kSection[] = {"seccao", "secao", "section"};
constexpr std::string_view kShift[] = {"turno", "periodo", "shift"};
constexpr std::string_view kRoom[] = {"sala", "sala de aula", "room"};
constexpr std::string_view kDirector[] = {"director de turma", "diretor de turma", "director",
                                          "diretor", "class teacher"};

constexpr std::string_view kSubjectName[] = {"disciplina", "nome", "nome da disciplina", "name",
                                             "subject"};
constexpr std::string_view kShort[] = {"abreviatura", "abrev", "short", "short name"};
constexpr std::string_view kColor[] = {"cor", "color", "colour"};
constexpr std::string_view kArea[] = {"area", "area curricular"};
constexpr std::string_view kDouble[] = {"tempos duplos", "duplo", "duplos", "double"};
// "sala" also heads a class's own room; the two do not collide, because a sheet is matched against
// the fields of one kind.
constexpr std::string_view kSpecialRoom[] = {"sala", "sala especial", "room"};

constexpr std::string_view kLessonClass[] = {"turma", "class"};
constexpr std::string_view kLessonSubject[] = {"disciplina", "subject"};
constexpr std::string_view kLessonTeacher[] = {"professor", "professora", "docente", "teacher"};
constexpr std::string_view kLessonHours[] = {
    "tempos", "tempos semanais", "horas", "carga", "carga horaria", "ajuste", "hours", "periods"};

constexpr ImportField kTeacherFields[] = {
    {"code", kCode},           {"name", kTeacherName},
    {"gender", kGender},       {"subjects", kTeacherSubjects},
    {"phone", kPhone},         {"maxPerWeek", kMaxPerWeek},
    {"maxPerDay", kMaxPerDay},
};
// A heading can touch two of these fields: "director de turma" is exactly a directorId heading and
// also holds "turma", a name heading. The scores settle it, 3 against 1.
constexpr ImportField kClassFields[] = {
    {"name", kClassName}, {"grade", kGrade}, {"section", kSection},     {"gender", kGender},
    {"shiftId", kShift},  {"room", kRoom},   {"directorId", kDirector},
};
constexpr ImportField kSubjectFields[] = {
    {"code", kCode}, {"name", kSubjectName},    {"short", kShort},   {"color", kColor},
    {"area", kArea}, {"maxPerDay", kMaxPerDay}, {"double", kDouble}, {"roomId", kSpecialRoom},
};
constexpr ImportField kLessonFields[] = {
    {"classId", kLessonClass},
    {"subjectId", kLessonSubject},
    {"teacherId", kLessonTeacher},
    {"hoursOverride", kLessonHours},
};

// Only the first rows are looked at: headings sit above the data, under a title or two.
constexpr size_t kHeaderSearchRows = 20;

// Latin-1 letters U+00C0 to U+00FF, folded; '\0' for the two signs among them (× and ÷).
constexpr char kLatin1Folded[] =
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo\0ouuuuyty";

// Whether `words` (folded) occurs in `text` (folded) as whole words.
bool hasWords(std::string_view text, std::string_view words) {
  // A hit inside a longer word is passed over and the search goes on one character later. For
  // "ano" in "plano ano" the hit at 2 follows an "l" and fails; the one at 6 follows a blank and
  // ends the text, so it counts.
  for (size_t at = text.find(words); at != std::string_view::npos; at = text.find(words, at + 1)) {
    const bool startsWord = at == 0 || text[at - 1] == ' ';
    const size_t end = at + words.size();
    if (startsWord && (end == text.size() || text[end] == ' ')) return true;
  }
  return false;
}

// 3: the heading is one of the field's; 2: it starts with one; 1: it holds one; 0: none.
int headingScore(std::string_view folded, Headings headings) {
  int best = 0;
  for (std::string_view h : headings) {
    // Nothing beats an exact match, so the rest need not be read. "class teacher" scores 3 for
    // directorId, but 2 for a class's name, since it starts with "class".
    if (folded == h) return 3;
    if (hasWords(folded, h)) best = std::max(best, folded.starts_with(h) ? 2 : 1);
  }
  return best;
}

struct RowGuess {
  int score = 0;
  std::vector<std::string> fields;
};

// Assigns greedily: all pairs of column and field that match are listed, sorted by score, and
// taken while both sides are still free. An exact heading therefore gets its field before a looser
// one further left can claim it.
RowGuess guessRow(const std::vector<Cell>& row, std::span<const ImportField> fields) {
  std::vector<std::tuple<int, size_t, size_t>> candidates;  // score, column, field
  for (size_t c = 0; c < row.size(); ++c) {
    const std::string folded = foldHeading(row[c].text);
    if (folded.empty()) continue;
    for (size_t f = 0; f < fields.size(); ++f) {
      if (int s = headingScore(folded, fields[f].headings); s > 0) candidates.emplace_back(s, c, f);
    }
  }
  // The sort must be stable: candidates were listed by column and then by field, and that order
  // decides between equal scores, giving the field to the leftmost column.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
  RowGuess guess;
  guess.fields.assign(row.size(), "");
  std::vector<bool> fieldTaken(fields.size(), false);
  for (const auto& [score, column, field] : candidates) {
    // With the class headings "Turma" and "Director de turma", name takes column 0 and directorId
    // column 1, both with 3; the leftover match of column 1 with name finds both sides taken, and
    // the row scores 6.
    if (fieldTaken[field] || !guess.fields[column].empty()) continue;
    fieldTaken[field] = true;
    guess.fields[column] = fields[field].key;
    guess.score += score;
  }
  return guess;
}

}  // namespace

std::optional<ImportKind> importKindFromKey(std::string_view pageKey) {
  if (pageKey == "professores") return ImportKind::kTeachers;
  if (pageKey == "turmas") return ImportKind::kClasses;
  if (pageKey == "disciplinas") return ImportKind::kSubjects;
  if (pageKey == "atribuicoes") return ImportKind::kLessons;
  return std::nullopt;
}

std::span<const ImportField> importFields(ImportKind kind) {
  switch (kind) {
    case ImportKind::kTeachers:
      return kTeacherFields;
    case ImportKind::kClasses:
      return kClassFields;
    case ImportKind::kSubjects:
      return kSubjectFields;
    case ImportKind::kLessons:
      return kLessonFields;
  }
  return {};
}

std::string foldHeading(std::string_view heading) {
  std::string out;
  bool blank = true;  // the last character written was a blank, or nothing was written
  auto put = [&](std::string_view letters) {
    out += letters;
    blank = false;
  };
  // Writes a blank only after a letter or digit, so a run of signs gives one blank and leading
  // signs give none.
  auto separate = [&] {
    if (!blank) out += ' ';
    blank = true;
  };
  for (size_t p = 0; p < heading.size();) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail the
    // comparisons below.
    const auto b = static_cast<unsigned char>(heading[p]);
    if (b < 0x80) {
      if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z')) {
        put(std::string_view(&heading[p], 1));
      } else if (b >= 'A' && b <= 'Z') {
        put(std::string(1, static_cast<char>(b - 'A' + 'a')));
      } else {
        separate();
      }
      ++p;
      continue;
    }
    const size_t n = utf8Length(heading, p);
    if (n == 0) {
      // A length of 0 gives no character to step over, so one byte is treated as a sign and
      // skipped; without that step the loop would not end.
      separate();
      ++p;
      continue;
    }
    // In UTF-8 the lead bytes C2 and C3 cover U+0080 to U+00FF, the range the Latin-1 table is
    // for.
    if (n == 2 && (b == 0xC3 || b == 0xC2)) {
      const auto next = static_cast<unsigned char>(heading[p + 1]);
      // "ç" is C3 A7: 3 shifted by 6 gives 0xC0, and 0x27 from the second byte makes 0xE7. Less
      // 0xC0 that is index 39, a "c".
      const unsigned code = ((b & 0x1F) << 6) | (next & 0x3F);
      if (code >= 0xC0 && kLatin1Folded[code - 0xC0] != '\0') {
        put(std::string_view(&kLatin1Folded[code - 0xC0], 1));
      } else if (code == 0xAA || code == 0xBA) {  // ª and º
        put(code == 0xAA ? "a" : "o");
      } else {
        // Signs such as the degree sign or the no-break space end here, as do × and ÷ through
        // their '\0' entries.
        separate();
      }
    } else if (spaceLength(heading, p) > 0) {
      separate();
    } else {
      put(heading.substr(p, n));  // letters of other scripts stay as they are
    }
    p += n;
  }
  // One pop is enough, since two blanks are never written in a row.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

ColumnGuess guessColumns(const Sheet& sheet, ImportKind kind) {
  const auto fields = importFields(kind);
  ColumnGuess guess;
  int bestScore = 0;
  bool found = false;
  for (size_t r = 0; r < sheet.rows.size() && r < kHeaderSearchRows; ++r) {
    RowGuess row = guessRow(sheet.rows[r], fields);
    // Strictly greater, so the earlier of two equal rows stays, and a row scoring 0 is never taken
    // for headings.
    if (row.score > bestScore) {
      bestScore = row.score;
      guess = {r, std::move(row.fields)};
      found = true;
    }
  }
  if (found) return guess;
  // The fallback reads past the first 20 rows. Its columns all get "", one entry per cell, so that
  // fields still matches the row's width.
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    if (!sheet.rows[r].empty()) return {r, std::vector<std::string>(sheet.rows[r].size())};
  }
  return {};
}

}  // namespace calvara
