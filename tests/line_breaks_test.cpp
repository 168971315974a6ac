#include "language/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace language {
namespace {

// Each Latin character 10 pixels wide, each Chinese one 20.
int Width(const wchar_t* from, std::size_t length) {
    int width = 0;
    for (std::size_t k = 0; k < length; ++k) width += from[k] >= 0x2E80 ? 20 : 10;
    return width;
}

std::vector<std::wstring> Lines(const std::wstring& text, int room) {
    std::vector<std::wstring> lines;
    for (const LinePiece& piece : BreakLines(text, room, Width)) {
        lines.push_back(text.substr(piece.from, piece.length));
    }
    return lines;
}

TEST(LineBreaks, LinesBreakWhereTheLanguageAllows) {
    const struct {
        const char* name;
        std::wstring text;
        int room;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"fits", L"Mean error 1.3 px.", 400, {L"Mean error 1.3 px."}},
        {"at spaces", L"Mean error 1.3 px.", 110, {L"Mean error", L"1.3 px."}},
        {"a number keeps its unit", L"largest 81 px here", 100, {L"largest", L"81 px here"}},
        {"a no-break space holds", L"wide 40\u00a0px now", 80, {L"wide", L"40\u00a0px", L"now"}},
        {"a path breaks after a separator",
         L"C:\\Reports\\kiosk\\checks.csv",
         120,
         {L"C:\\Reports\\", L"kiosk\\", L"checks.csv"}},
        {"a word longer than the line is cut", L"abcdefghij", 40, {L"abcd", L"efgh", L"ij"}},
        // Between Chinese characters, so no orphan is left; never before closing punctuation.
        {"Chinese between characters",
         L"\u5728\u7ad6\u76f4\u6761\u5e26\u4e0a\u4e22\u5931",
         100,
         {L"\u5728\u7ad6\u76f4\u6761\u5e26", L"\u4e0a\u4e22\u5931"}},
        {"never before a closing mark",
         L"\u4e22\u5931\u89e6\u6478\uff1a\u810f",
         80,
         {L"\u4e22\u5931\u89e6", L"\u6478\uff1a\u810f"}},
        {"never after an opening mark",
         L"\u5bbd\uff08\u5bbd\u5ea6\uff09",
         40,
         {L"\u5bbd", L"\uff08\u5bbd", L"\u5ea6\uff09"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines, Lines(c.text, c.room));
    }
}

}  // namespace
}  // namespace language
