/*
 * Feeds text through the steps that turn a runner's output into progress messages and compares
 * what comes out of each. LineSplitter takes pieces of any size and hands lines to a sink, and
 * finish() delivers a last line that has no newline. progressText trims one line and repairs its
 * encoding. ProgressThrottle shows trimmed lines no faster than its interval, keeping the latest
 * one waiting until a tick, a later line or finish(). It reads the time from a function, so the
 * test sets a variable instead of sleeping.
 */
#include "runner/progress_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calvara {
namespace {

TEST(ProgressLineTest, TextIsTrimmedOfUnicodeWhiteSpaceWithBadBytesReplaced) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"{\"phase\":\"heuristic\"}", "{\"phase\":\"heuristic\"}"},
      {" \t{\"a\":1}\r", "{\"a\":1}"},
      {"   ", ""},
      {"", ""},
      {"a  b", "a  b"},                                        // inner blanks stay
      {"\xC2\xA0\xE2\x80\x83x\xE3\x80\x80\xE2\x80\xA8", "x"},  // NBSP, em space, U+3000, U+2028
      {"\xC2\x85x\x0B\x0C", "x"},                              // NEL, vertical tab, form feed
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},                      // zero-width space is no blank
      {" \xff x", "\xEF\xBF\xBD x"},                           // a bad byte becomes U+FFFD
      {"\xC3", "\xEF\xBF\xBD"},                                // cut sequence
      {"ol\xC3\xA1 ", "ol\xC3\xA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Blanks are judged as whole characters, not bytes: C2 A0 is one no-break space and goes,
    // while the C3 A1 that ends "olá" stays once the space after it is trimmed.
    EXPECT_EQ(progressText(c.bytes), c.text);
  }
}

TEST(ProgressLineTest, LinesAreTheSameHoweverTheStreamIsCut) {
  const std::string stream = "um\n\ndois\r\ntr\xC3\xAAs\nfim";
  const std::vector<std::string> expected = {"um", "", "dois\r", "tr\xC3\xAAs", "fim"};
  // Tries each piece size from single bytes to the whole stream, so cuts fall inside the two-byte
  // "ê" and between "\r" and "\n". The splitter keeps the "\r" and the empty line; trimming is
  // progressText's work.
  for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
    SCOPED_TRACE(piece);
    std::vector<std::string> lines;
    // The sink gets only a view, so each line is copied into a string of its own.
    const LineSplitter::LineSink sink = [&](std::string_view line) { lines.emplace_back(line); };
    LineSplitter splitter;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      splitter.feed(std::string_view(stream).substr(at, piece), sink);
    }
    splitter.finish(sink);
    EXPECT_EQ(lines, expected);
  }
}

TEST(ProgressLineTest, StreamEndingInANewlineHasNoExtraLine) {
  std::vector<std::string> lines;
  const LineSplitter::LineSink sink = [&](std::string_view line) { lines.emplace_back(line); };
  LineSplitter splitter;
  splitter.feed("a\nb\n", sink);
  // Nothing is pending after the last newline, so finish() must not report an empty line.
  splitter.finish(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

TEST(ProgressLineTest, AnEndlessLineIsCutAndTheNextLineIsWhole) {
  std::vector<std::string> lines;
  const LineSplitter::LineSink sink = [&](std::string_view line) { lines.emplace_back(line); };
  LineSplitter splitter;
  const std::string piece(1000, 'x');
  // Sends 100,000 bytes without a newline, which overruns the limit only while
  // kMaxProgressLineBytes is below that.
  for (int i = 0; i < 100; ++i) splitter.feed(piece, sink);
  // The rest of an overlong line is dropped up to its newline, which is why "seguinte" arrives
  // whole. The limit must hold alike for a line built from many pieces, one inside a single piece,
  // and one ended by finish().
  splitter.feed("\nseguinte\n" + std::string(kMaxProgressLineBytes + 5, 'y') + "\n", sink);
  splitter.feed(std::string(kMaxProgressLineBytes * 3, 'z'), sink);
  splitter.finish(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(kMaxProgressLineBytes, 'x'), "seguinte",
                                             std::string(kMaxProgressLineBytes, 'y'),
                                             std::string(kMaxProgressLineBytes, 'z')}));
}

TEST(ProgressThrottleTest, PassesTheFirstLineAtOnceThenTheLatestOnePerInterval) {
  using namespace std::chrono_literals;
  using Clock = ProgressThrottle::Clock;
  Clock::time_point now{};
  std::vector<std::string> shown;
  ProgressThrottle throttle([&](const std::string& text) { shown.push_back(text); }, 100ms,
                            [&] { return now; });
  // (time in ms, what happens: a line, or "tick"), and what has been shown after it.
  const struct {
    // "a" goes out at 0, so the next may follow at 100. "c" replaces the waiting "b", is still too
    // early at 60 and goes out at 100. At 210 the interval has passed again, so "d" needs no tick.
    // "e" and "f" come too soon, and only "f" is kept.
    int at;
    const char* event;
    std::vector<std::string> shown;
  } steps[] = {
      {0, "a", {"a"}},
      {10, "b", {"a"}},
      {50, "c", {"a"}},
      {60, "tick", {"a"}},
      {100, "tick", {"a", "c"}},
      {150, "tick", {"a", "c"}},  // nothing new waits
      {210, " d ", {"a", "c", "d"}},
      {220, "e", {"a", "c", "d"}},
      {230, "f", {"a", "c", "d"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    // The clock has to move before the event, since the throttle reads it through the reference
    // captured above.
    now = Clock::time_point{} + std::chrono::milliseconds(step.at);
    if (std::string_view(step.event) == "tick") {
      throttle.tick();
    } else {
      throttle.line(step.event);
    }
    EXPECT_EQ(shown, step.shown);
  }
  // Shows the waiting "f" at 230 although the interval runs to 310. The second call finds nothing
  // waiting and adds nothing.
  throttle.finish();
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "c", "d", "f"}));
  throttle.finish();
  EXPECT_EQ(shown.size(), 4u);
}

}  // namespace
}  // namespace calvara
