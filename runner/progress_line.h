// The engine's progress stream cut into lines: bytes arrive in arbitrary pieces, each complete
// line becomes text for the run panel (invalid UTF-8 replaced, Unicode white space trimmed).
// The panel shows one line at a time, so a flood of lines is thinned to the latest one per
// interval and an endless line is cut: neither memory nor the window's work grows with it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace calvara {

// Longer lines are cut to this many bytes; the rest of the line is ignored.
inline constexpr std::size_t kMaxProgressLineBytes = 8 * 1024;
// At most one progress line goes to the window per interval.
inline constexpr std::chrono::milliseconds kProgressInterval{100};

// One line's bytes (without its newline) as the text sent to the user interface.
std::string progressText(std::string_view lineBytes);

// Cuts a byte stream at '\n'. A last line without a newline counts when the stream ends. Lines
// are at most kMaxProgressLineBytes long.
class LineSplitter {
 public:
  using LineSink = std::function<void(std::string_view lineBytes)>;

  void feed(std::string_view bytes, const LineSink& sink);
  // The stream has ended: passes on what is left after the last newline, if anything.
  void finish(const LineSink& sink);

 private:
  void pass(std::string_view line, const LineSink& sink);

  std::string pending_;
  bool cut_ = false;  // the pending line is already at its limit
};

// Passes on the first line at once, then at most one line per interval: the latest one seen,
// when the interval is over (on the next line or the next `tick`). `finish` passes on a line
// still waiting, so the last line the engine wrote is always shown.
class ProgressThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  using TextSink = std::function<void(const std::string& text)>;

  ProgressThrottle(TextSink sink, std::chrono::milliseconds interval = kProgressInterval,
                   std::function<Clock::time_point()> now = Clock::now);

  void line(std::string_view lineBytes);
  void tick();
  void finish();

 private:
  void emit(Clock::time_point now);

  TextSink sink_;
  std::chrono::milliseconds interval_;
  std::function<Clock::time_point()> now_;
  std::optional<Clock::time_point> lastEmit_;
  std::string latest_;
  bool waiting_ = false;
};

}  // namespace calvara
