#pragma once
// What the core benchmarks share: the season they lay out (52 weeks from a
// fixed Monday), a block written as stored, and one dispatcher.
#include <string>

#include "core/calendar/dates.h"
#include "core/dispatch/dispatcher.h"
#include "core/json.h"

namespace tarvolen::bench {

inline constexpr const char* kSeasonStart = "2026-01-05";
inline constexpr int kSeasonWeeks = 52;

inline std::string weekOf(int i) {
  return calendar::toIso(calendar::addWeeks(*calendar::parseDate(kSeasonStart), i));
}

inline std::string dayOf(int i) { return calendar::toIso(calendar::addDays(*calendar::parseDate(kSeasonStart), i)); }

// A block of the season, `startWeek` weeks after its start, named after its kind.
inline Json block(const char* id, const char* lane, const char* kind, int startWeek, int weeks, double startKm,
                  double peakKm, Json focus = nullptr) {
  Json b{{"id", id},          {"lane", lane},         {"kind", kind},           {"name", kind},
         {"startWeek", weekOf(startWeek)}, {"weeks", weeks}, {"startKm", startKm}, {"peakKm", peakKm},
         {"cutbackEvery", 4}, {"cutbackFactor", 0.8}, {"overrides", Json::object()}};
  if (!focus.is_null()) b["focus"] = focus;
  return b;
}

inline const core::Dispatcher& dispatcher() {
  static const core::Dispatcher instance;
  return instance;
}

}  // namespace tarvolen::bench
