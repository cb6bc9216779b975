// Names an import makes: codes of subjects and teachers, subjects' colours and classes' grades
// that FET does not give, and the name of a file without its folder and extension.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace calvara {

// A short code for a name: the name itself when it is one word of up to eight characters,
// otherwise the initials of its words (up to four), or the first three letters of a single
// word; upper case, made unique among `taken` (compared in upper case) by a number, and added.
std::string uniqueCode(std::string_view name, std::set<std::string>& taken);

// The first number from 1 to 12 in the class's name, else in its year's name; 1 when neither
// has one.
int gradeFromNames(std::string_view className, std::string_view yearName);

// Distinct colours for the subjects, in turn.
std::string subjectColor(size_t index);

// The file's name without its folder and its extension.
std::string fileStem(std::string_view path);

}  // namespace calvara
