// The rules around opening and saving school files that are not about bytes: the file name of a
// path, the save dialog's proposed name, a saved file's extension, and the recent-files list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calvara {

inline constexpr std::size_t kMaxRecentFiles = 8;

// The text after the last "/" or "\"; the whole path when it has neither.
std::string fileNameOf(std::string_view path);

// The save dialog's initial name: the suggestion with \ / : * ? " < > | replaced by "_", plus
// ".horario".
std::string saveDialogFileName(std::string_view suggested);

// `path` as chosen when it ends in "." and `extension` in any letter case, else with that suffix
// (a save dialog's answer gets the extension of what it saves).
std::string withExtension(std::string_view path, std::string_view extension);

// The recent list: `path` first, every other equal entry removed, at most eight.
std::vector<std::string> recentWith(std::vector<std::string> list, const std::string& path);
// The recent list without any entry equal to `path`.
std::vector<std::string> recentWithout(std::vector<std::string> list, const std::string& path);
// The stored list: a JSON array of texts; anything else (missing, damaged) is an empty list.
std::vector<std::string> parseRecentList(std::string_view stored);

}  // namespace calvara
