/*
 * Splits snapshot text into numbered non-blank lines and turns one line into an activity row.
 * Checks for nesting depth and syntax run before the parse.
 */
#include "host/imports/snapshot_lines.h"

#include <algorithm>

#include "core/json.h"
#include "core/records/activity_json.h"
#include "host/commands/json_text_checks.h"
#include "host/store/json_check.h"

namespace tarvolen::host::imports {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<SnapshotLine> snapshotLines(std::string_view text) {
  std::vector<SnapshotLine> lines;
  std::size_t number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++number;
    // Trimming also removes the "\r" of CRLF line ends.
    const std::string_view line = trimmed(text.substr(start, end - start));
    if (!line.empty()) lines.push_back({number, line});
    start = end + 1;
  }
  return lines;
}

std::expected<records::ActivityRow, std::string> snapshotRowFromLine(std::string_view line) {
  // The parser is recursive: deep nesting is refused before it runs.
  if (nestsDeeperThan(line, kMaxJsonDepth)) return std::unexpected(std::string("nested more than 256 levels deep"));
  if (auto error = jsonSyntaxError(line)) return std::unexpected(*error);
  // The line has already passed the syntax check, so the parse runs with exceptions turned off.
  const Json json = Json::parse(line, nullptr, false);
  return records::activityRowFromJson(json);
}

}  // namespace tarvolen::host::imports
