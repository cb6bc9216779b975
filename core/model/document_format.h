// The `.horario` file form of a SchoolDocument: reading with the checks and messages shown to
// the user when a file cannot be opened, and writing in the pretty-printed file form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

inline constexpr std::string_view kMessageDamagedFile =
    "O ficheiro está danificado ou não é um ficheiro do Calvara.";
inline constexpr std::string_view kMessageNotCalvaraFile =
    "Este ficheiro não é um ficheiro do Calvara.";
inline constexpr std::string_view kMessageNewerVersion =
    "Este ficheiro foi criado por uma versão mais recente do Calvara. Actualize o programa.";

// The longest text a file may hold in any field but the logo, in characters. No school text
// needs more; a file with a longer one (pasted by mistake, damaged or hostile) is refused when
// read, naming the field, before it can make every page that shows it slow.
inline constexpr std::size_t kMaxTextChars = 10'000;
// The logo is a data URL of an image of at most 3 MB, 4 MiB in Base64: twice that is a bound no
// logo the program took comes near.
inline constexpr std::size_t kMaxLogoChars = 8 * 1024 * 1024;

// Reads a document. Checks, in this order: JSON text (which includes well-formed UTF-8), an
// object whose `format` is "calvara", a `version` not above 1, then every record; the first
// breach is reported as "O ficheiro tem dados inválidos (LOCATION: DESCRIPTION)." with LOCATION
// the keys and 0-based positions joined by ".". Keys that may be missing get their defaults;
// unknown keys are dropped. "int" fields take whole numbers within the range of int; texts (keys
// that are kept included) at most kMaxTextChars characters, the logo kMaxLogoChars.
Result<SchoolDocument> readDocument(std::string_view text);

// The file text: JSON pretty printed with one blank per level, keys in the record order, no
// `timetable` key when there is none, no final line break.
std::string writeDocument(const SchoolDocument& doc);

// The same content in compact JSON (no blanks), for handing a version to the user interface.
std::string writeDocumentCompact(const SchoolDocument& doc);

// One top-level member of the document in compact JSON, as the compact form holds it (`timetable`
// is null when there is none); nullopt for a key that is not a member of the record. The user
// interface reads only the members a page shows.
std::optional<std::string> writeDocumentMember(const SchoolDocument& doc, std::string_view key);

}  // namespace calvara
