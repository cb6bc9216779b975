/*
 * Makes the short names and values that an import has to invent, each from text or an index alone.
 * uniqueCode splits a name into words, builds a code and records it in the caller's set, so codes
 * depend on the order of the calls. The other functions keep no state and give the same answer for
 * the same input.
 */
#include "import/names.h"

#include <array>
#include <vector>

#include "core/util/text.h"

namespace calvara {

namespace {

// The words of a name: runs of characters that are not blanks or ASCII signs.
std::vector<std::string_view> words(std::string_view name) {
  std::vector<std::string_view> out;
  size_t start = std::string_view::npos;
  // Runs one step past the end so that a word reaching the end of the name is closed too.
  for (size_t p = 0; p <= name.size(); ++p) {
    const bool sign = p == name.size() ||
                      (static_cast<unsigned char>(name[p]) < 0x80 &&
                       !((name[p] >= '0' && name[p] <= '9') || (name[p] >= 'a' && name[p] <= 'z') ||
                         (name[p] >= 'A' && name[p] <= 'Z')));
    if (sign) {
      if (start != std::string_view::npos) out.push_back(name.substr(start, p - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = p;
    }
  }
  return out;
}

// The first `n` characters (not bytes) of a word.
std::string_view firstLetters(std::string_view word, size_t n) { return firstChars(word, n); }

// The comparison is case-sensitive: "de" is skipped, but "De" gives an initial.
bool isLinkWord(std::string_view w) {
  static constexpr std::array<std::string_view, 14> kLinks = {
      "de", "da", "do", "das", "dos", "e", "y", "of", "and", "the", "la", "el", "del", "et"};
  for (auto l : kLinks) {
    if (w == l) return true;
  }
  return false;
}

}  // namespace

std::string uniqueCode(std::string_view name, std::set<std::string>& taken) {
  const std::string_view trimmed = trimText(name);
  std::string code;
  const auto ws = words(trimmed);
  // "Matemática" is too long to stand as it is and becomes "MAT"; "Educação Visual e Plástica"
  // becomes "EVP".
  if (!trimmed.empty() && trimmed.find(' ') == std::string_view::npos && !longerThan(trimmed, 8)) {
    code = trimmed;
  } else if (ws.size() >= 2) {
    for (auto w : ws) {
      if (code.size() < 16 && !isLinkWord(w) && !longerThan(code, 3)) code += firstLetters(w, 1);
    }
  } else if (ws.size() == 1) {
    code = firstLetters(ws[0], 3);
  }
  code = upperText(code);
  if (code.empty()) code = "X";
  std::string unique = code;
  // A second "MAT" becomes "MAT2" and a third "MAT3". `taken` must hold upper-case codes for the
  // clash to be seen.
  for (int n = 2; taken.count(unique); ++n) unique = code + std::to_string(n);
  taken.insert(unique);
  return unique;
}

int gradeFromNames(std::string_view className, std::string_view yearName) {
  for (std::string_view name : {className, yearName}) {
    for (size_t p = 0; p < name.size();) {
      if (name[p] < '0' || name[p] > '9') {
        ++p;
        continue;
      }
      int value = 0;
      size_t q = p;
      // Takes at most four digits so the value cannot overflow; the rest of the run is skipped. In
      // "2024 10A", 2024 is out of range and the search goes on to 10.
      while (q < name.size() && name[q] >= '0' && name[q] <= '9' && q - p < 4) {
        value = value * 10 + (name[q++] - '0');
      }
      while (q < name.size() && name[q] >= '0' && name[q] <= '9') ++q;
      if (value >= 1 && value <= 12) return value;
      p = q;
    }
  }
  return 1;
}

std::string subjectColor(size_t index) {
  static constexpr std::array<std::string_view, 12> kColors = {
      "#1c7ed6", "#e8590c", "#2f9e44", "#c2255c", "#6741d9", "#0c8599",
      "#e67700", "#5c940d", "#862e9c", "#d9480f", "#1864ab", "#6b3e1e"};
  return std::string(kColors[index % kColors.size()]);
}

std::string fileStem(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.rfind('.');
  // A dot in first place is not an extension, so ".fet" stays whole, while "a.b.fet" gives "a.b".
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

}  // namespace calvara
