#pragma once
// The text form of share files: JSON with two-space indentation, keys in the
// order they were put in, and the guarded reading of such a text.
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"

namespace tarvolen::share {

// Arrays and objects nested deeper than this are not read: no share file
// needs more than a few levels, and the limit keeps every reader's stack small.
inline constexpr int kMaxShareDepth = 64;

// The value written with two-space indentation, whole numbers without a
// fraction; text that is not UTF-8 inside a string is replaced rather than
// stopping the writer.
std::string shareText(const Json& value);

// The text read as JSON; none when it is not JSON or nests deeper than
// kMaxShareDepth.
std::optional<Json> parseShareText(std::string_view text);

}  // namespace tarvolen::share
