// How a record of the school document is described, once, beside its struct (document.h): the
// TypeScript name of the record, the form its rules belong to, the noun messages name it by, and
// every field in the file's order, each a member of the struct (its type and
// default) with its rule (key, label, kind, range, how the file holds it; field_rule.h).
//
//   constexpr auto describe(std::type_identity<Room>) {
//     return record<Room>({.typeName = "Room", .form = "room", .noun = "Sala", .feminine = true},
//                         field<&Room::id>({.key = "id"}),
//                         field<&Room::name>({.key = "name", .label = "Sala"}), …);
//   }
//
// The file's reader and writer, the field edits, the fields' rules the pages read and the UI's
// TypeScript types walk these descriptions (describedRecord<R>, forEachField); a member left out
// of its record's description fails to compile (describedFully, document.cpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/model/field_rule.h"

namespace calvara {

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class>
struct MemberPointer;
template <class R, class T>
struct MemberPointer<T R::*> {
  using Record = R;
  using Type = T;
};

// One field: the member it is and its rule.
template <auto Member>
struct Field {
  using Record = typename MemberPointer<decltype(Member)>::Record;
  using Type = typename MemberPointer<decltype(Member)>::Type;
  static constexpr auto member = Member;
  FieldRule rule;
};

template <auto Member>
constexpr Field<Member> field(FieldRule rule) {
  return {rule};
}

struct RecordInfo {
  std::string_view typeName;
  // The form of its fields' rules ("subject" for "subject.code"); empty when no page edits it.
  std::string_view form = {};
  // The noun that names a record of the kind in the user's messages, and its grammatical gender
  // ("Turma não encontrada", "Professor desconhecido"; record_nouns.h).
  std::string_view noun = {};
  bool feminine = false;
};

template <class R, class... Fields>
struct RecordDescription {
  using Record = R;
  RecordInfo info;
  std::tuple<Fields...> fields;
};

template <class R, class... Fields>
constexpr RecordDescription<R, Fields...> record(RecordInfo info, Fields... fields) {
  static_assert((std::is_same_v<typename Fields::Record, R> && ...),
                "a record's fields are members of that record");
  return {info, {fields...}};
}

// Whether `describe(std::type_identity<T>)` exists: T is a described record.
template <class T>
concept Described = requires {
  describe(std::type_identity<T>{});
};

template <Described R>
inline constexpr auto describedRecord = describe(std::type_identity<R>{});

// Calls f(field) for each field of R, in the file's order.
template <Described R, class F>
constexpr void forEachField(F&& f) {
  std::apply([&](const auto&... fields) { (f(fields), ...); }, describedRecord<R>.fields);
}

// The same, stopping at the first call that gives false; whether none did.
template <Described R, class F>
constexpr bool allFields(F&& f) {
  return std::apply([&](const auto&... fields) { return (f(fields) && ...); },
                    describedRecord<R>.fields);
}

// The rule of the field that is `Member`.
template <auto Member>
constexpr const FieldRule& ruleOf() {
  using R = typename MemberPointer<decltype(Member)>::Record;
  constexpr std::size_t at = [] {
    std::size_t found = 0, i = 0;
    forEachField<R>([&](const auto& f) {
      if constexpr (std::is_same_v<std::remove_cv_t<decltype(f.member)>, decltype(Member)>) {
        if (f.member == Member) found = i;
      }
      ++i;
    });
    return found;
  }();
  static_assert(std::get<at>(describedRecord<R>.fields).member == Member, "a described member");
  return std::get<at>(describedRecord<R>.fields).rule;
}

}  // namespace calvara
