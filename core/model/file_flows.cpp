/*
 * Pure text and list helpers for file names and the recent-files list; they touch no disk and hold
 * no state. recentWith builds on recentWithout, and parseRecentList gives the list both work on
 * from its stored text.
 */
#include "core/model/file_flows.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace calvara {

std::string fileNameOf(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string saveDialogFileName(std::string_view suggested) {
  std::string name(suggested);
  // Works byte by byte; the replaced characters are all ASCII, so the bytes of accented letters in
  // UTF-8 are left alone.
  for (char& c : name) {
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return name + ".horario";
}

std::string withExtension(std::string_view path, std::string_view extension) {
  const std::string suffix = "." + std::string(extension);
  // Only the path's letters are lowered, so `extension` must come in lower case: "a.PDF" with
  // "pdf" stays as it is, and "a" becomes "a.pdf".
  bool ends = path.size() >= suffix.size();
  for (size_t i = 0; ends && i < suffix.size(); ++i) {
    const char c = path[path.size() - suffix.size() + i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    ends = lower == suffix[i];
  }
  return ends ? std::string(path) : std::string(path) + suffix;
}

std::vector<std::string> recentWith(std::vector<std::string> list, const std::string& path) {
  list = recentWithout(std::move(list), path);
  list.insert(list.begin(), path);
  if (list.size() > kMaxRecentFiles) list.resize(kMaxRecentFiles);
  return list;
}

std::vector<std::string> recentWithout(std::vector<std::string> list, const std::string& path) {
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
  return list;
}

std::vector<std::string> parseRecentList(std::string_view stored) {
  // The last argument turns parse exceptions off; damaged text gives a discarded value, which
  // fails the array test below.
  const nlohmann::json value = nlohmann::json::parse(stored, nullptr, false);
  std::vector<std::string> list;
  if (!value.is_array()) return list;
  for (const auto& entry : value) {
    // One entry that is not a text discards the whole list, including the entries already read.
    if (!entry.is_string()) return {};
    list.push_back(entry.get<std::string>());
  }
  return list;
}

}  // namespace calvara
