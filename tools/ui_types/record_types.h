// The TypeScript forms of what the core describes once in C++: the records of the school
// document (one interface each, fields in the file's order), the kinds of fields and the keys
// of every field that has a rule, and the pages of the main window.
#pragma once

#include <string>

namespace calvara {

std::string documentTypes();
std::string fieldTypes();
std::string pageTypes();

}  // namespace calvara
