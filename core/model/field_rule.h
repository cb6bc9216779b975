// The rule of one field: how the file holds it and how the user edits it. A record's fields are
// described with these rules in document.h; the dialogs' and the wizard's entries have tables of
// their own (field_rules.cpp). What reads, writes, stores or shows a field follows its rule.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/util/enum_text.h"

namespace calvara {

enum class FieldKind : std::uint8_t {
  kText,          // stored as typed
  kTrimmedText,   // stored without surrounding blanks
  kRequiredText,  // stored as typed; blank refused ("Obrigatório")
  kCode,          // trimmed and upper case; blank refused
  kSection,       // trimmed and upper case; only where the grade has sections
  kTime,          // hh:mm
  kColour,        // #rrggbb, stored in lower case
  kFlag,          // true or false
  kWhole,         // a whole number in min..max (or null when allowEmpty)
  kChoice,        // one of `choices` (or empty when allowEmpty)
  kReference,     // the id of a record of the document (or null when allowEmpty)
  kImage,         // a data URL read from an image file (or null)
};

inline constexpr EnumText<FieldKind> kFieldKindTexts[] = {
    {FieldKind::kText, "text"},
    {FieldKind::kTrimmedText, "trimmedText"},
    {FieldKind::kRequiredText, "requiredText"},
    {FieldKind::kCode, "code"},
    {FieldKind::kSection, "section"},
    {FieldKind::kTime, "time"},
    {FieldKind::kColour, "colour"},
    {FieldKind::kFlag, "flag"},
    {FieldKind::kWhole, "whole"},
    {FieldKind::kChoice, "choice"},
    {FieldKind::kReference, "reference"},
    {FieldKind::kImage, "image"},
};

// What a whole-number entry outside its field's range does.
enum class OutOfRange : std::uint8_t {
  kClamp,      // clamped into the range
  kKeep,       // ignored: the stored value stays
  kKeepBelow,  // ignored below the range, clamped above it
};
inline constexpr EnumText<OutOfRange> kOutOfRangeTexts[] = {{OutOfRange::kClamp, "clamp"},
                                                            {OutOfRange::kKeep, "keep"},
                                                            {OutOfRange::kKeepBelow, "keepBelow"}};

// How the file holds a field.
enum class InFile : std::uint8_t {
  kRequired,           // always written; a file without it is refused
  kMayBeMissing,       // always written; a file without it gives the default
  kOmittedWhenAbsent,  // an optional that holds nothing is not written; missing is nothing
};

// What reading a whole number checks beyond its type.
enum class FileRange : std::uint8_t {
  kAny,         // any int
  kRange,       // min..max, as the pages enter it
  kAtLeastMin,  // min or more (the pages may offer less)
};

// The records a reference names.
enum class RefersTo : std::uint8_t { kNone, kRoom, kTeacher, kShift };

struct FieldChoice {
  std::string_view value;
  std::string_view label;
};
inline std::string_view choiceValue(const FieldChoice& choice) { return choice.value; }

struct FieldRule {
  std::string_view key;
  // How pages head the field and messages name it; empty for a field no page edits.
  std::string_view label = {};
  FieldKind kind = FieldKind::kText;
  // Whole numbers: the range. Codes: at most `max` characters when `max` is not 0.
  int min = 0;
  int max = 0;
  // Whole numbers, choices and references: an emptied entry stores null or the empty text.
  bool allowEmpty = false;
  OutOfRange outOfRange = OutOfRange::kClamp;
  std::string_view description = {};
  std::string_view placeholder = {};
  std::span<const FieldChoice> choices = {};
  RefersTo refersTo = RefersTo::kNone;
  InFile inFile = InFile::kRequired;
  FileRange fileRange = FileRange::kAny;
  // Lists a file must hold with exactly this many items (0: any), and what the items are called.
  int exactly = 0;
  std::string_view itemsName = {};
};

}  // namespace calvara
