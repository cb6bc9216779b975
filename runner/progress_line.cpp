/*
 * Cuts incoming bytes into lines, thins them out and turns those that are shown into trimmed UTF-8
 * text. LineSplitter keeps an unfinished line in pending_ between calls to feed, while
 * ProgressThrottle keeps just the latest line and runs progressText only on emitting, so a
 * replaced line is never decoded. Both need finish after the last input, or the tail is lost. The
 * views given to a line sink last only for the call.
 */
#include "runner/progress_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/util/text.h"

namespace calvara {
namespace {

// Unicode's White_Space property.
bool isUnicodeSpace(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Walks back over continuation bytes (10xxxxxx) to the lead byte; `end` must be above 0, or end -
// 1 wraps.
std::size_t sequenceStart(std::string_view s, std::size_t end) {
  std::size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  return start;
}

// Decodes the sequence at [start, end) of valid UTF-8.
std::uint32_t decode(std::string_view s, std::size_t start, std::size_t end) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const std::size_t length = end - start;
  if (length == 1) return byte(start);
  // The mask drops the lead byte's length bits: E2 80 83 has length 3, so E2 & 0x0F gives 2, then
  // 0x80, then 0x2003, which counts as a space.
  std::uint32_t c = byte(start) & (0xFF >> (length + 1));
  for (std::size_t k = start + 1; k < end; ++k) c = (c << 6) | (byte(k) & 0x3F);
  return c;
}

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::string progressText(std::string_view lineBytes) {
  const std::string text = toUtf8Lossy(lineBytes);
  const std::string_view view = text;
  std::size_t begin = 0;
  while (begin < view.size()) {
    const std::size_t next = begin + sequenceLength(static_cast<unsigned char>(view[begin]));
    if (!isUnicodeSpace(decode(view, begin, next))) break;
    begin = next;
  }
  std::size_t end = view.size();
  while (end > begin) {
    const std::size_t start = sequenceStart(view, end);
    if (!isUnicodeSpace(decode(view, start, end))) break;
    end = start;
  }
  return std::string(view.substr(begin, end - begin));
}

// Cuts here as well, since a line that arrives whole never meets the limit on pending_.
void LineSplitter::pass(std::string_view line, const LineSink& sink) {
  sink(line.substr(0, kMaxProgressLineBytes));
}

void LineSplitter::feed(std::string_view bytes, const LineSink& sink) {
  for (std::size_t newline; (newline = bytes.find('\n')) != std::string_view::npos;) {
    if (pending_.empty() && !cut_) {
      pass(bytes.substr(0, newline), sink);
    } else {
      if (!cut_) pending_.append(bytes.substr(0, newline));
      const std::string line = std::move(pending_);
      pending_.clear();
      cut_ = false;
      pass(line, sink);
    }
    bytes.remove_prefix(newline + 1);
  }
  if (cut_) return;
  // Takes only the room left: with 8000 bytes pending, at most 192 more.
  pending_.append(
      bytes.substr(0, kMaxProgressLineBytes - std::min(pending_.size(), kMaxProgressLineBytes)));
  cut_ = pending_.size() >= kMaxProgressLineBytes;
}

void LineSplitter::finish(const LineSink& sink) {
  if (pending_.empty() && !cut_) return;
  const std::string line = std::move(pending_);
  pending_.clear();
  cut_ = false;
  pass(line, sink);
}

ProgressThrottle::ProgressThrottle(TextSink sink, std::chrono::milliseconds interval,
                                   std::function<Clock::time_point()> now)
    : sink_(std::move(sink)), interval_(interval), now_(std::move(now)) {}

void ProgressThrottle::line(std::string_view lineBytes) {
  latest_.assign(lineBytes);
  waiting_ = true;
  tick();
}

void ProgressThrottle::tick() {
  if (!waiting_) return;
  const Clock::time_point now = now_();
  if (!lastEmit_ || now - *lastEmit_ >= interval_) emit(now);
}

void ProgressThrottle::finish() {
  if (waiting_) emit(now_());
}

void ProgressThrottle::emit(Clock::time_point now) {
  // The state changes before the sink runs, so a sink that throws is not given the same line again
  // by the next tick.
  waiting_ = false;
  lastEmit_ = now;
  sink_(progressText(latest_));
}

}  // namespace calvara
