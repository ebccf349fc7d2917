// libFuzzer target: a snapshot file (JSON Lines of activity rows) through the
// line splitter and the row reader; every row read must write back to JSON
// that reads as the same row.
#include <cstdint>
#include <string_view>

#include "core/json.h"
#include "core/records/activity_json.h"
#include "host/imports/snapshot_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolen;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t lastNumber = 0;
  for (const auto& line : host::imports::snapshotLines(text)) {
    if (line.number <= lastNumber || line.text.empty()) __builtin_trap();
    lastNumber = line.number;
    auto row = host::imports::snapshotRowFromLine(line.text);
    if (!row) continue;
    auto again = records::activityRowFromJson(Json::parse(records::toJson(*row).dump()));
    if (!again || again->id != row->id || again->startLocal != row->startLocal) __builtin_trap();
  }
  return 0;
}
