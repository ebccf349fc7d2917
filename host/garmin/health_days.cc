/*
 * Folds three lists of raw Garmin health items into one HealthDay per calendar date. A std::map
 * keyed by the date text collects the records, so items from different sources that name the same
 * date fill the same record, and the result comes out in ascending key order. Each source's lambda
 * reads values by key path and keeps only JSON numbers or strings; anything else leaves the field
 * empty.
 */
#include "host/garmin/health_days.h"

#include <initializer_list>
#include <map>
#include <string>

namespace tarvolen::host::garmin {
namespace {

// The value at a path of object keys, or nullptr.
const Json* at(const Json& item, std::initializer_list<const char*> path) {
  // Walks the path one key at a time; any step that is not an object, or lacks the key, ends with
  // nullptr. An empty path returns the item itself.
  const Json* value = &item;
  for (const char* key : path) {
    if (!value->is_object()) return nullptr;
    auto found = value->find(key);
    if (found == value->end()) return nullptr;
    value = &*found;
  }
  return value;
}

std::optional<double> numberAt(const Json& item, std::initializer_list<const char*> path) {
  const Json* value = at(item, path);
  // Integers and floating values both pass is_number and come back as double.
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<std::string> textAt(const Json& item, std::initializer_list<const char*> path) {
  const Json* value = at(item, path);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// days[*date] creates an empty record the first time a date is seen; a later item of the same
// source for that date overwrites every field its lambda sets, so the last item wins.
template <typename Apply>
void visit(const std::vector<Json>& items, std::map<std::string, records::HealthDay>& days, Apply apply) {
  for (const Json& item : items) {
    auto date = textAt(item, {"calendarDate"});
    if (!date) continue;
    records::HealthDay& day = days[*date];
    day.date = *date;
    apply(item, day);
  }
}

}  // namespace

std::vector<records::HealthDay> buildHealthDays(const HealthItems& items) {
  std::map<std::string, records::HealthDay> days;
  visit(items.hrv, days, [](const Json& item, records::HealthDay& day) {
    day.hrvNight = numberAt(item, {"lastNightAvg"});
    day.hrvWeekly = numberAt(item, {"weeklyAvg"});
    day.hrvStatus = textAt(item, {"status"});
    day.hrvLow = numberAt(item, {"baseline", "balancedLow"});
    day.hrvHigh = numberAt(item, {"baseline", "balancedUpper"});
  });
  visit(items.dailySummaries, days, [](const Json& item, records::HealthDay& day) {
    day.restingHr = numberAt(item, {"heartRate", "restingValue"});
    day.bodyBatteryMax = numberAt(item, {"bodyBattery", "maxValue"});
    day.bodyBatteryMin = numberAt(item, {"bodyBattery", "minValue"});
    // Garmin reports -1 and -2 for days without a stress reading.
    day.stressAvg = numberAt(item, {"stress", "avgLevel"});
    // Every negative average is dropped, not only -1 and -2.
    if (day.stressAvg && *day.stressAvg < 0) day.stressAvg.reset();
  });
  visit(items.sleep, days, [](const Json& item, records::HealthDay& day) {
    day.sleepS = numberAt(item, {"sleepTimeSeconds"});
    // Zero or negative sleep time counts as no sleep recorded; the sleep score is kept as received
    // either way.
    if (day.sleepS && *day.sleepS <= 0) day.sleepS.reset();
    day.sleepScore = numberAt(item, {"sleepScores", "overall", "value"});
  });
  std::vector<records::HealthDay> ordered;
  ordered.reserve(days.size());
  // Yields the records in ascending order of their date text.
  for (auto& [date, day] : days) ordered.push_back(std::move(day));
  return ordered;
}

}  // namespace tarvolen::host::garmin
