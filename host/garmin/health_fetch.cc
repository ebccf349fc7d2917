/*
 * Fetches HRV, daily summaries and sleep from Garmin over successive date windows and gathers each
 * source's items in the order received. dateWindows splits the requested range, fetchHealth sends
 * one GET per window for each source in turn, and takeHealthItems moves the items out of each
 * parsed answer. The first failed request ends the fetch and drops everything gathered so far.
 */
#include "host/garmin/health_fetch.h"

namespace tarvolen::host::garmin {
namespace {

// The HRV window goes into the path as two segments, first and last date; the other two sources
// take it as startDate and endDate query values.
constexpr std::string_view kHrvPath = "/hrv-service/hrv/daily/";
constexpr std::string_view kDailySummaryPath = "/usersummary-service/v2/dailysummaries";
constexpr std::string_view kSleepPath = "/sleep-service/sleep/dailySleepSummariesByDate";

}  // namespace

void takeHealthItems(Json& answer, std::string_view arrayKey, std::vector<Json>& items) {
  Json* payload = &answer;
  // An empty key means the answer itself is the array.
  if (!arrayKey.empty()) {
    if (!answer.is_object()) return;
    auto found = answer.find(arrayKey);
    if (found == answer.end()) return;
    payload = &*found;
  }
  if (!payload->is_array()) return;
  // Items are moved out, so the answer's elements are left moved-from and must not be read again.
  for (Json& item : *payload) items.push_back(std::move(item));
}

// Expects days of at least 1. For example, a range of 731 days split with days 360 gives windows
// of 360, 360 and 11 days; first after last gives no windows.
std::vector<DateRange> dateWindows(calendar::Day first, calendar::Day last, int days) {
  std::vector<DateRange> windows;
  for (calendar::Day start = first; start <= last;) {
    const calendar::Day end = std::min(calendar::addDays(start, days - 1), last);
    windows.push_back({calendar::toIso(start), calendar::toIso(end)});
    start = calendar::addDays(end, 1);
  }
  return windows;
}

std::expected<HealthItems, std::string> fetchHealth(GarminClient& client, calendar::Day first, calendar::Day last) {
  HealthItems items;
  for (const DateRange& window : dateWindows(first, last, kHrvWindowDays)) {
    auto answer = getJson(client, std::string(kHrvPath) + window.first + "/" + window.last, {});
    if (!answer) return std::unexpected(answer.error());
    takeHealthItems(*answer, kHrvArrayKey, items.hrv);
  }
  for (const DateRange& window : dateWindows(first, last, kDailySummaryWindowDays)) {
    auto answer = getJson(client, kDailySummaryPath, {{"startDate", window.first}, {"endDate", window.last}});
    if (!answer) return std::unexpected(answer.error());
    takeHealthItems(*answer, kDailySummaryArrayKey, items.dailySummaries);
  }
  for (const DateRange& window : dateWindows(first, last, kSleepWindowDays)) {
    auto answer = getJson(client, kSleepPath, {{"startDate", window.first}, {"endDate", window.last}});
    if (!answer) return std::unexpected(answer.error());
    takeHealthItems(*answer, kSleepArrayKey, items.sleep);
  }
  return items;
}

}  // namespace tarvolen::host::garmin
