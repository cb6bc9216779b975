// The noun that names each kind of record in the user's messages, with its grammatical gender,
// so a message agrees with it once here ("Turma desconhecida", "Professor não encontrado").
#pragma once

#include <string>
#include <string_view>

#include "core/model/document.h"

namespace calvara {

struct RecordNoun {
  std::string_view noun;  // "Turma"
  bool feminine = false;
};

template <class Record>
struct RecordNounOf;
template <>
struct RecordNounOf<Subject> {
  static constexpr RecordNoun value{"Disciplina", true};
};
template <>
struct RecordNounOf<Room> {
  static constexpr RecordNoun value{"Sala", true};
};
template <>
struct RecordNounOf<SchoolClass> {
  static constexpr RecordNoun value{"Turma", true};
};
template <>
struct RecordNounOf<Teacher> {
  static constexpr RecordNoun value{"Professor", false};
};
template <>
struct RecordNounOf<Shift> {
  static constexpr RecordNoun value{"Turno", false};
};
template <>
struct RecordNounOf<Lesson> {
  static constexpr RecordNoun value{"Atribuição", true};
};
template <>
struct RecordNounOf<PlanColumn> {
  static constexpr RecordNoun value{"Coluna do plano de estudos", true};
};
template <>
struct RecordNounOf<PlanRow> {
  static constexpr RecordNoun value{"Linha do plano de estudos", true};
};

// The noun followed by `masculine` (a participle or adjective ending in "o") made to agree with
// it: "Turma" + "não encontrado" gives "Turma não encontrada".
inline std::string agreeing(const RecordNoun& noun, std::string_view masculine) {
  std::string out = std::string(noun.noun) + " " + std::string(masculine);
  if (noun.feminine && out.ends_with('o')) out.back() = 'a';
  return out;
}

template <class Record>
std::string agreeing(std::string_view masculine) {
  return agreeing(RecordNounOf<Record>::value, masculine);
}

}  // namespace calvara
