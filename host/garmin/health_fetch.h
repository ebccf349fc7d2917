#pragma once
// Garmin's daily health data: HRV, daily summaries and sleep, each fetched over
// consecutive date windows of its own length.
#include <expected>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/json.h"
#include "host/garmin/activity_list.h"
#include "host/garmin/garmin_client.h"

namespace tarvolen::host::garmin {

inline constexpr int kHrvWindowDays = 360;
inline constexpr int kDailySummaryWindowDays = 90;
inline constexpr int kSleepWindowDays = 30;

// The raw items of each source, in the order received.
struct HealthItems {
  std::vector<Json> hrv;
  std::vector<Json> dailySummaries;
  std::vector<Json> sleep;
};

// Where each source's answer holds its items: under a key of the answer
// object, or (empty key) the answer is the array itself.
inline constexpr std::string_view kHrvArrayKey = "hrvSummaries";
inline constexpr std::string_view kDailySummaryArrayKey = "data";
inline constexpr std::string_view kSleepArrayKey = "";

// Moves the items of one parsed answer onto the end of `items`; an answer
// without its array adds nothing.
void takeHealthItems(Json& answer, std::string_view arrayKey, std::vector<Json>& items);

// Windows of at most `days` days covering `first` to `last` inclusive, in order.
std::vector<DateRange> dateWindows(calendar::Day first, calendar::Day last, int days);

// All HRV windows, then all daily-summary windows, then all sleep windows. An
// answer without its array contributes nothing; a failed request fails all.
[[nodiscard]] std::expected<HealthItems, std::string> fetchHealth(GarminClient& client, calendar::Day first,
                                                                  calendar::Day last);

}  // namespace tarvolen::host::garmin
