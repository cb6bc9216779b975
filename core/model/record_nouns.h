// The noun that names each kind of record in the user's messages, with its grammatical gender
// (both in the record's description, document.h), so a message agrees with it once here
// ("Turma desconhecida", "Professor não encontrado").
#pragma once

#include <string>
#include <string_view>

#include "core/model/document.h"

namespace calvara {

struct RecordNoun {
  std::string_view noun;  // "Turma"
  bool feminine = false;
};

// The noun of a record's description.
template <Described Record>
constexpr RecordNoun recordNoun() {
  constexpr RecordInfo info = describedRecord<Record>.info;
  static_assert(!info.noun.empty(), "a record without its noun");
  return {info.noun, info.feminine};
}

// The noun followed by `masculine` (a participle or adjective ending in "o") made to agree with
// it: "Turma" + "não encontrado" gives "Turma não encontrada".
inline std::string agreeing(const RecordNoun& noun, std::string_view masculine) {
  std::string out = std::string(noun.noun) + " " + std::string(masculine);
  if (noun.feminine && out.ends_with('o')) out.back() = 'a';
  return out;
}

template <class Record>
std::string agreeing(std::string_view masculine) {
  return agreeing(recordNoun<Record>(), masculine);
}

}  // namespace calvara
