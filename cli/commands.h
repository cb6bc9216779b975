// The subcommands of calvara-cli. Each takes the arguments after its name and returns the exit
// code: 0 done, 1 the work failed (message on standard error or output), 2 wrong usage.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace calvara::cli {

using Args = std::vector<std::string>;

int validate(const Args& args);
int normalize(const Args& args);
int newSchool(const Args& args);
int check(const Args& args);
int problem(const Args& args);
int signature(const Args& args);
int verify(const Args& args);
// Writes the sheets of a choice as PDF, XLSX or the batch's JSON.
int exportSheets(const Args& args);
// Runs `engine` on the school and stores the accepted timetable.
int solve(const Args& args, const std::filesystem::path& engine);

}  // namespace calvara::cli
