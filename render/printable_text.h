// What of a school's text the files may carry. XML 1.0, which the workbook is made of, forbids
// most control characters (a name with one makes a workbook no spreadsheet opens), and the PDF's
// fonts have no glyph for them: both renderers pass every text through here.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

// The character at byte `p` as the files may carry it, and `p` moved past it: a control
// character other than tab, line feed and carriage return becomes a space; U+FFFE, U+FFFF and
// bytes that are not UTF-8 become U+FFFD.
char32_t nextPrintable(std::string_view text, size_t& p);

// The whole text so, as UTF-8.
std::string printableText(std::string_view text);

}  // namespace calvara
