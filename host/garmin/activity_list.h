#pragma once
// Garmin's activity list, fetched page by page.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "host/garmin/garmin_client.h"

namespace tarvolen::host::garmin {

inline constexpr int kActivityPageSize = 100;
inline constexpr int kMostActivityPages = 100;
inline constexpr std::string_view kActivityListPath = "/activitylist-service/activities/search/activities";

struct DateRange {
  std::string first;  // ISO dates
  std::string last;
};

// Every activity object in the order received: pages of 100 until a short page
// or 100 pages. With a range, each page asks for startDate/endDate; without
// one, for the whole history. Any failed or malformed page fails the list.
[[nodiscard]] std::expected<std::vector<Json>, std::string> fetchActivityList(GarminClient& client,
                                                                              const std::optional<DateRange>& range);

}  // namespace tarvolen::host::garmin
