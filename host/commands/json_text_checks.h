#pragma once
// Cheap checks on argument text before it reaches the JSON reader.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvolen::host {

// Arrays and objects nested deeper than this are refused wherever JSON text is
// read (arguments and stored columns), so no reader runs out of stack.
inline constexpr int kMaxJsonDepth = 256;

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD (one
// per maximal broken sequence); valid text comes back unchanged.
std::string withReplacementCharacters(std::string_view text);

// True when arrays and objects in the JSON text nest deeper than `limit`
// (brackets inside strings do not count). Scans no further than needed.
bool nestsDeeperThan(std::string_view json, int limit);

}  // namespace tarvolen::host
