// Where a line of the screens' text may break when it is too long for the screen: after a
// space, after a path's separator, and between two Chinese characters; never at a no-break
// space, never between a number and its unit, never before closing punctuation or after
// opening. Knows nothing of windows: the caller measures.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace language {

// Whether `text` may break before its character `at` (0 < at < size).
bool MayBreakBefore(const std::wstring& text, std::size_t at);

// How `text` goes over lines of `room` pixels, as `width` measures a piece (its first
// `length` characters from `from`): each line's first character and length, the spaces at a
// break left out. A piece with no break that fits is cut where it must be.
struct LinePiece {
    std::size_t from, length;
};
std::vector<LinePiece> BreakLines(
    const std::wstring& text, int room,
    const std::function<int(const wchar_t* from, std::size_t length)>& width);

}  // namespace language
