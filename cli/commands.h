// The subcommands of calvara-cli, each declared in its own file with its help (command.h);
// main.cpp lists them.
#pragma once

#include "command.h"

namespace calvara::cli {

extern const Command kValidate;
extern const Command kNormalize;
extern const Command kNew;
extern const Command kCheck;
extern const Command kProblem;
extern const Command kSignature;
extern const Command kVerify;
extern const Command kExport;
extern const Command kSolve;
extern const Command kImportFet;
extern const Command kImport;

// The current calendar year, the school year of a school made here.
int currentYear();

}  // namespace calvara::cli
