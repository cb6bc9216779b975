// The engine's progress stream cut into lines: bytes arrive in arbitrary pieces, each complete
// line becomes text for the run panel (invalid UTF-8 replaced, Unicode white space trimmed).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace calvara {

// One line's bytes (without its newline) as the text sent to the user interface.
std::string progressText(std::string_view lineBytes);

// Cuts a byte stream at '\n'. A last line without a newline counts when the stream ends.
class LineSplitter {
 public:
  using LineSink = std::function<void(std::string_view lineBytes)>;

  void feed(std::string_view bytes, const LineSink& sink);
  // The stream has ended: passes on what is left after the last newline, if anything.
  void finish(const LineSink& sink);

 private:
  std::string pending_;
};

}  // namespace calvara
