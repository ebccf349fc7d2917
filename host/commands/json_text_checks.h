#pragma once
// Cheap checks on argument text before it reaches the JSON reader.
#include <cstddef>
#include <string_view>

namespace tarvolen::host {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// True when arrays and objects in the JSON text nest deeper than `limit`
// (brackets inside strings do not count). Scans no further than needed.
bool nestsDeeperThan(std::string_view json, int limit);

}  // namespace tarvolen::host
