/*
 * Collects Garmin's activity list by requesting successive pages through getJson and appending
 * every element.
 */
#include "host/garmin/activity_list.h"

namespace tarvolen::host::garmin {

std::expected<std::vector<Json>, std::string> fetchActivityList(GarminClient& client,
                                                                const std::optional<DateRange>& range) {
  std::vector<Json> activities;
  // Offsets advance by the page size: page 0 asks for start 0, page 1 for start 100. A full last
  // page costs one more request, whose empty answer ends the loop.
  for (int page = 0; page < kMostActivityPages; ++page) {
    QueryPairs query = {{"start", std::to_string(page * kActivityPageSize)},
                        {"limit", std::to_string(kActivityPageSize)}};
    if (range) {
      query.emplace_back("startDate", range->first);
      query.emplace_back("endDate", range->last);
    }
    auto answer = getJson(client, kActivityListPath, query);
    if (!answer) return std::unexpected(answer.error());
    if (!answer->is_array()) return std::unexpected(std::string("Unexpected activity list from Garmin"));
    const std::size_t count = answer->size();
    for (Json& activity : *answer) activities.push_back(std::move(activity));
    if (count < static_cast<std::size_t>(kActivityPageSize)) break;
  }
  return activities;
}

}  // namespace tarvolen::host::garmin
