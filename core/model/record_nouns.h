// The noun that names each kind of record in the user's messages, with its grammatical gender,
// so a message agrees with it once here ("Turma desconhecida", "Professor não encontrado").
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/model/document.h"

namespace calvara {

struct RecordNoun {
  std::string_view noun;  // "Turma"
  bool feminine = false;
};

template <class Record>
constexpr RecordNoun recordNoun() {
  using R = Record;
  if constexpr (std::is_same_v<R, Subject>)
    return {"Disciplina", true};
  else if constexpr (std::is_same_v<R, Room>)
    return {"Sala", true};
  else if constexpr (std::is_same_v<R, SchoolClass>)
    return {"Turma", true};
  else if constexpr (std::is_same_v<R, Teacher>)
    return {"Professor", false};
  else if constexpr (std::is_same_v<R, Shift>)
    return {"Turno", false};
  else if constexpr (std::is_same_v<R, Lesson>)
    return {"Atribuição", true};
  else if constexpr (std::is_same_v<R, PlanColumn>)
    return {"Coluna do plano de estudos", true};
  else if constexpr (std::is_same_v<R, PlanRow>)
    return {"Linha do plano de estudos", true};
  else
    static_assert(sizeof(R) == 0, "a record without its noun");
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
