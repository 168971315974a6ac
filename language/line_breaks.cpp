#include "line_breaks.h"

namespace language {
namespace {

constexpr wchar_t kNoBreakSpace = 0x00A0;

bool Chinese(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation a line never starts with, and punctuation it never ends with.
bool Closing(wchar_t c) {
    static const std::wstring closing =
        L",.;:!?)]}%\x3001\x3002\xFF0C\xFF1A\xFF1B\xFF01\xFF1F\xFF09\x300D\x300F\x201D\x2019"
        L"\xFF05\x2026";
    return closing.find(c) != std::wstring::npos;
}
bool Opening(wchar_t c) {
    static const std::wstring opening = L"([{\xFF08\x300C\x300E\x201C\x2018";
    return opening.find(c) != std::wstring::npos;
}

bool Digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool Letter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// A unit the screens give after a number: px, mm, s, ms.
bool UnitAt(const std::wstring& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && Letter(text[end])) ++end;
    const std::wstring word = text.substr(at, end - at);
    return word == L"px" || word == L"mm" || word == L"s" || word == L"ms";
}

}  // namespace

bool MayBreakBefore(const std::wstring& text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const wchar_t before = text[at - 1], here = text[at];
    if (before == kNoBreakSpace || here == kNoBreakSpace || here == L' ') return false;
    if (Closing(here) || Opening(before)) return false;
    if (before == L' ') {
        // "81 px": the number keeps its unit.
        return !(at >= 2 && Digit(text[at - 2]) && UnitAt(text, at));
    }
    if (before == L'\\' || before == L'/') return true;
    return Chinese(before) || Chinese(here);
}

std::vector<LinePiece> BreakLines(
    const std::wstring& text, int room,
    const std::function<int(const wchar_t* from, std::size_t length)>& width) {
    std::vector<LinePiece> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        // The longest piece that fits, ending where a break may be.
        std::size_t end = text.size(), fits = from;
        for (std::size_t k = from + 1; k <= text.size(); ++k) {
            if (k < text.size() && !MayBreakBefore(text, k)) continue;
            std::size_t trimmed = k;
            while (trimmed > from && text[trimmed - 1] == L' ') --trimmed;
            if (width(text.data() + from, trimmed - from) > room) break;
            fits = trimmed;
            end = k;
        }
        if (fits == from) {
            // Nowhere to break within the room: cut where it must be, a character at least.
            std::size_t k = from + 1;
            while (k < text.size() && width(text.data() + from, k + 1 - from) <= room) ++k;
            fits = end = k;
        }
        lines.push_back({from, fits - from});
        from = end;
        while (from < text.size() && text[from] == L' ') ++from;
    }
    return lines;
}

}  // namespace language
