/*
 * Maps a HealthDay to and from JSON. Apart from the date, every value is written through nullable,
 * so each key is always present and holds null on a day without that value. The reader takes each
 * of those keys as optional.
 */
#include "core/records/health.h"

#include "core/json.h"
#include "core/records/field_reader.h"
#include "core/records/field_writer.h"

namespace tarvolen::records {

Json toJson(const HealthDay& day) {
  Json out = Json::object();
  out["date"] = day.date;
  // Writing null instead of leaving the key out means every day's object carries the same keys,
  // unlike the putIfPresent fields of the fitness test.
  out["restingHr"] = nullable(day.restingHr);
  out["hrvNight"] = nullable(day.hrvNight);
  out["hrvWeekly"] = nullable(day.hrvWeekly);
  out["hrvStatus"] = nullable(day.hrvStatus);
  out["hrvLow"] = nullable(day.hrvLow);
  out["hrvHigh"] = nullable(day.hrvHigh);
  out["sleepS"] = nullable(day.sleepS);
  out["sleepScore"] = nullable(day.sleepScore);
  out["bodyBatteryMax"] = nullable(day.bodyBatteryMax);
  out["bodyBatteryMin"] = nullable(day.bodyBatteryMin);
  out["stressAvg"] = nullable(day.stressAvg);
  return out;
}

std::expected<HealthDay, std::string> healthDayFromJson(const Json& json) {
  FieldReader r(json);
  HealthDay day;
  day.date = r.text("date");
  day.restingHr = r.optionalNumber("restingHr");
  day.hrvNight = r.optionalNumber("hrvNight");
  day.hrvWeekly = r.optionalNumber("hrvWeekly");
  day.hrvStatus = r.optionalText("hrvStatus");
  day.hrvLow = r.optionalNumber("hrvLow");
  day.hrvHigh = r.optionalNumber("hrvHigh");
  day.sleepS = r.optionalNumber("sleepS");
  day.sleepScore = r.optionalNumber("sleepScore");
  day.bodyBatteryMax = r.optionalNumber("bodyBatteryMax");
  day.bodyBatteryMin = r.optionalNumber("bodyBatteryMin");
  day.stressAvg = r.optionalNumber("stressAvg");
  return r.finish(std::move(day));
}

}  // namespace tarvolen::records
