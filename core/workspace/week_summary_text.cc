/*
 * Writes a week's season-summary entry straight as JSON text by concatenation, with keys in a
 * fixed order, rather than by building a tree. Free text goes through the JSON library for
 * escaping, and doubles go through it for number formatting.
 */
#include "core/workspace/week_summary_text.h"

#include <array>
#include <type_traits>
#include <utility>

#include "core/json.h"
#include "core/model/workouts/session_kinds.h"
#include "core/numbers/rounding.h"

namespace tarvolen::workspace {

namespace {

void appendText(std::string& out, const std::string& text) {
  // The replace handler swaps invalid UTF-8 instead of throwing.
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void appendNumber(std::string& out, double value) { out += Json(value).dump(); }

template <class T>
void appendOptional(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "null";
  } else if constexpr (std::is_same_v<T, std::string>) {
    appendText(out, *value);
  } else {
    // Non-string values are written with to_string, so this form fits the integers used here.
    out += std::to_string(*value);
  }
}

}  // namespace

std::string weekSummaryJson(const WeekFacts& facts, const std::vector<model::PlannedSession>& sessions) {
  double runKm = 0, rideKm = 0;
  long long load = 0;
  std::array<std::string, 7> days;
  std::array<std::string, 7> dates;
  // Seven ISO dates from the week start. Sessions are matched by comparing their date text with
  // these strings.
  for (int i = 0; i < 7; ++i) dates[i] = calendar::toIso(calendar::addDays(facts.weekStart, i));
  const std::string& weekStart = dates[0];
  for (const model::PlannedSession& s : sessions) {
    if (s.sport == model::Sport::Run) runKm += s.km;
    if (s.sport == model::Sport::Ride) rideKm += s.km;
    // Load counts every session, whatever its sport.
    load += s.load;
    for (int i = 0; i < 7; ++i) {
      if (s.date != dates[i]) continue;
      // Two sessions on one day give both kind keys joined by "+", in session order.
      if (!days[i].empty()) days[i] += '+';
      days[i] += model::sessionKindKey(s.type);
    }
  }
  std::string out = "{\"weekStart\":\"" + weekStart + "\",\"runKm\":";
  appendNumber(out, numbers::roundToDecimals(runKm, 1));
  out += ",\"rideKm\":";
  appendNumber(out, numbers::roundToDecimals(rideKm, 1));
  out += ",\"load\":" + std::to_string(load) + ",\"days\":[";
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) out += ',';
    // Session kind keys are plain letters: nothing to escape.
    out += '"';
    out += days[i];
    out += '"';
  }
  out += "],\"runBlockId\":";
  appendOptional(out, facts.runBlockId);
  out += ",\"runWeekIndex\":";
  appendOptional(out, facts.runWeekIndex);
  out += ",\"rideBlockId\":";
  appendOptional(out, facts.rideBlockId);
  out += ",\"rideWeekIndex\":";
  appendOptional(out, facts.rideWeekIndex);
  out += ",\"flags\":[";
  bool first = true;
  // Flags are written in this fixed order, and only those that are true.
  const std::pair<bool, const char*> flags[] = {
      {facts.test, "test"}, {facts.race, "race"}, {facts.lighter, "lighter"}, {facts.edited, "edited"}};
  for (auto [on, word] : flags) {
    if (!on) continue;
    if (!first) out += ',';
    out += '"';
    out += word;
    out += '"';
    first = false;
  }
  out += "]}";
  return out;
}

}  // namespace tarvolen::workspace
