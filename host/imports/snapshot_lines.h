#pragma once
// Reading the lines of an activity snapshot file (JSON Lines, one activity
// row per line) without touching the database.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/activity.h"

namespace tarvolen::host::imports {

// One line of a snapshot read as an activity row, or the reason it is not
// one (the JSON parser's message or the row reader's complaint). Anything but
// white space after the object is an error.
std::expected<records::ActivityRow, std::string> snapshotRowFromLine(std::string_view line);

// One non-empty line of a snapshot: its number (from 1, every line counted)
// and its text with surrounding white space removed.
struct SnapshotLine {
  std::size_t number = 0;
  std::string_view text;
};

// The non-empty lines of `text`, split at line feeds (a carriage return
// before the line feed belongs to the line end).
std::vector<SnapshotLine> snapshotLines(std::string_view text);

}  // namespace tarvolen::host::imports
