/*
 * Builds the JSON the session detail view reads for one planned session: a heading with its day
 * and any move or edit notes, the week's days to move it to, summary tiles, the done run when one
 * is given, the workout steps with paces and heart-rate guides, and the editor's fields. Paces are
 * derived from the VDOT once and shared by the tiles and the step rows. Either `steps` and
 * `pacesLine` or `noSteps` is filled, never both.
 */
#include "core/workspace/session_detail/session_detail.h"

#include <cmath>
#include <cstdint>
#include <variant>

#include "core/analysis/heart_rate/card_text.h"
#include "core/analysis/heart_rate/hr_guide.h"
#include "core/analysis/planned_vs_done/activity_detail.h"
#include "core/calendar/dates.h"
#include "core/calendar/weekdays.h"
#include "core/checks/check_text.h"
#include "core/model/workouts/workout_amounts.h"
#include "core/model/workouts/zone_paces.h"
#include "core/numbers/rounding.h"

namespace tarvolen::session_detail {

namespace {

using model::PlannedSession;
using model::SessionKind;

constexpr int kTenMinutesS = 600;

// "Tuesday 3 Nov 2026"; the text as stored when it is no date.
std::string dayText(const std::string& iso) {
  std::optional<calendar::Day> d = calendar::parseDate(iso);
  if (!d) return iso;
  return std::string(calendar::kWeekdayNames[calendar::weekdayIndex(*d)]) + " " + calendar::formatDate(*d);
}

std::string dateText(const std::string& iso) {
  std::optional<calendar::Day> d = calendar::parseDate(iso);
  return d ? calendar::formatDate(*d) : iso;
}

// An added session is never shown as moved, whatever its dates.
bool moved(const PlannedSession& s) { return !s.added && s.date != s.plannedDate; }

// Title, steps, km or minutes changed in the editor (a move alone is not an edit).
bool changedInEditor(const Json* entry) {
  if (entry == nullptr || !entry->is_object()) return false;
  // Only the presence of these keys counts, not their values, so an entry that holds only a new
  // date is not an edit.
  for (const char* key : {"title", "workout", "km", "durationS"})
    if (entry->contains(key)) return true;
  return false;
}

std::string kmText(double km) { return numbers::formatShortest(numbers::roundToDecimals(km, 1)) + " km"; }

std::string percent(double share) {
  // The share is rounded to six decimals before the half-up rounding to a whole percent, so a
  // product such as 28.499999999999996 from binary error becomes 28.5 and then 29.
  return numbers::formatFixed(numbers::roundHalfUp(numbers::roundToDecimals(share * 100, 6)), 0);
}

Json tile(std::string label, std::string value, Json note = Json(nullptr)) {
  return Json{{"label", std::move(label)}, {"value", std::move(value)}, {"note", std::move(note)}};
}

Json headJson(const PlannedSession& s, const Json* entry) {
  std::string when = dayText(s.date);
  if (moved(s)) when += " \u00b7 moved from " + dateText(s.plannedDate);
  std::string editorWhen = when;
  if (s.added) {
    // An added session gets the same suffix in both texts; an edited one reads "edited by you" in
    // the heading and just "edited" in the editor.
    when += " \u00b7 added by you";
    editorWhen += " \u00b7 added by you";
  } else if (changedInEditor(entry)) {
    when += " \u00b7 edited by you";
    editorWhen += " \u00b7 edited";
  }
  return Json{{"kind", std::string(model::sessionKindName(s.type))},
              {"title", s.title},
              {"when", std::move(when)},
              {"editorWhen", std::move(editorWhen)}};
}

// The seven days of the session's week, by full weekday name.
Json moveToJson(const PlannedSession& s) {
  Json days = Json::array();
  std::optional<calendar::Day> d = calendar::parseDate(s.date);
  if (!d) return days;
  // Stepping back by the weekday index lands on the week's first day, so name i matches the day i
  // after it; an unreadable date has already given an empty list.
  calendar::Day monday = calendar::addDays(*d, -calendar::weekdayIndex(*d));
  for (int i = 0; i < 7; ++i) {
    std::string iso = calendar::toIso(calendar::addDays(monday, i));
    days.push_back(Json{{"date", iso}, {"label", std::string(calendar::kWeekdayNames[i])}, {"current", iso == s.date}});
  }
  return days;
}

Json tilesJson(const PlannedSession& s, const model::ZonePaces& paces) {
  Json tiles = Json::array();
  if (s.km > 0) tiles.push_back(tile("Distance", kmText(s.km)));
  tiles.push_back(tile("Duration", heart_rate::zoneTimeText(static_cast<double>(s.durationS))));
  tiles.push_back(tile("Planned load", std::to_string(s.load)));
  if (s.workout) {
    model::WorkoutTotals quality = model::workoutQualityPart(*s.workout, paces);
    model::WorkoutTotals all = model::workoutTotals(*s.workout, paces);
    // The quality tile needs both durations above zero, which also keeps the division by the total
    // away from zero.
    if (quality.durationS > 0 && all.durationS > 0) {
      tiles.push_back(tile("Quality", planned_vs_done::distanceText(quality.distanceM),
                           heart_rate::zoneTimeText(quality.durationS) + " \u00b7 " +
                               percent(quality.durationS / all.durationS) + " % of the time"));
    }
  }
  return tiles;
}

Json doneJson(const PlannedSession& s, const DoneRun& run) {
  std::string text = numbers::formatFixed(run.distanceM / 1000, 1) + " km in " + checks::clockTime(run.movingTimeS);
  Json share(nullptr);
  // The share of the planned distance appears only when a planned distance exists: 8400 m against
  // 8 km gives 105 %.
  if (s.km > 0) share = " \u00b7 " + percent(run.distanceM / 1000 / s.km) + " % of the planned distance";
  return Json{{"label", "\u2713 Done"},
              {"text", std::move(text)},
              {"share", std::move(share)},
              {"link", "Planned vs done \u2192"},
              {"activityId", run.activityId}};
}

Json stepRow(const model::WorkoutStep& step, const model::ZonePaces& paces, const std::optional<double>& lthr) {
  // Hill steps have no pace range and go by effort.
  std::string pace = step.zone == model::Zone::Hill ? std::string("by effort")
                                                     : model::formatPaceRange(paces.of(step.zone)) + "/km";
  Json hr(nullptr);
  // Without a threshold heart rate, the step's heart-rate guide stays null.
  if (lthr) hr = heart_rate::hrGuide(step.zone, *lthr).text;
  return Json{{"kind", "step"},
              {"step", std::string(model::stepKindLabel(step.kind))},
              {"amount", stepAmountText(step.amount)},
              {"zone", std::string(model::zoneLabel(step.zone))},
              {"pace", std::move(pace)},
              {"hr", std::move(hr)}};
}

Json stepsJson(const model::Workout& workout, const model::ZonePaces& paces, const std::optional<double>& lthr) {
  Json rows = Json::array();
  for (const model::WorkoutItem& item : workout.steps) {
    if (const auto* step = std::get_if<model::WorkoutStep>(&item)) {
      rows.push_back(stepRow(*step, paces, lthr));
      continue;
    }
    // Any item that is not a single step is read as a repeat group, and its steps become nested
    // rows under an "N× repeat" label.
    const auto& group = std::get<model::RepeatGroup>(item);
    Json steps = Json::array();
    for (const model::WorkoutStep& step : group.steps) steps.push_back(stepRow(step, paces, lthr));
    rows.push_back(Json{{"kind", "repeat"}, {"label", std::to_string(group.times) + "\u00d7 repeat"}, {"steps", std::move(steps)}});
  }
  return rows;
}

std::string pacesLine(double vdot, const std::optional<double>& lthr) {
  std::string line = "Paces from VDOT " + numbers::formatFixed(vdot, 1);
  if (lthr) {
    line += "; heart-rate guide from your threshold HR of " + checks::whole(*lthr) +
            " bpm (a ceiling on easy running; intervals and reps go by pace)";
  }
  return line + ". Click Edit to change the steps, the title or delete the session.";
}

std::string noStepsText(const PlannedSession& s) {
  std::string text;
  if (s.type == SessionKind::Commute) {
    text = "Your regular bike commute, counted as a fixed load.";
  } else if (s.sport == model::Sport::Run) {
    text = "No structured steps: run it at an easy, steady effort.";
  } else {
    std::string name(model::sessionKindName(s.type));
    // Each byte goes through unsigned char so that tolower never receives a negative value.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text = "No structured steps for a " + name + " session.";
  }
  return text + " Click Edit to change its distance or duration.";
}

Json editorJson(const PlannedSession& s, const Json* entry, bool hasSteps) {
  Json reset(nullptr);
  if (s.added) {
    reset = Json{{"label", "Reset"}, {"tooltip", "Remove this added session"}};
  } else if (s.edited || (entry != nullptr && entry->is_object() && !entry->empty())) {
    reset = Json{{"label", "Reset"}, {"tooltip", "Back to the generated session"}};
  }
  return Json{{"hasSteps", hasSteps},
              {"kmField", s.type != SessionKind::Gym},
              {"km", numbers::roundToDecimals(s.km, 1)},
              {"minutes", static_cast<std::int64_t>(numbers::roundHalfUp(static_cast<double>(s.durationS) / 60))},
              {"reset", std::move(reset)}};
}

}  // namespace

std::string stepAmountText(const model::StepAmount& amount) {
  // Amounts that are not timed are shown as distances of their value.
  if (!amount.timed()) return planned_vs_done::distanceText(static_cast<double>(amount.value));
  long s = amount.value;
  if (s < kTenMinutesS) {
    long ss = s % 60;
    // Under ten minutes the seconds are kept and zero-padded: 65 s gives 1′05″.
    return std::to_string(s / 60) + "\u2032" + (ss < 10 ? "0" : "") + std::to_string(ss) + "\u2033";
  }
  // From ten minutes on, only whole minutes show, rounded half-up: 630 s gives 11′.
  return std::to_string(static_cast<long>(numbers::roundHalfUp(static_cast<double>(s) / 60))) + "\u2032";
}

Json sessionDetail(const SessionDetailInput& in) {
  // `in.session` must point at a session, since it is read without a check.
  const PlannedSession& s = *in.session;
  model::ZonePaces paces = model::zonePaces(in.vdot);
  bool hasSteps = s.workout && !s.workout->steps.empty();
  Json out = Json::object();
  out["sessionId"] = s.id;
  out["head"] = headJson(s, in.entry);
  out["moveTo"] = moveToJson(s);
  out["tiles"] = tilesJson(s, paces);
  out["done"] = in.done ? doneJson(s, *in.done) : Json(nullptr);
  out["note"] = s.note ? Json(*s.note) : Json(nullptr);
  // Steps count only when the workout has at least one item; an empty workout falls back to the
  // noSteps text.
  out["steps"] = hasSteps ? stepsJson(*s.workout, paces, in.lthr) : Json(nullptr);
  out["pacesLine"] = hasSteps ? Json(pacesLine(in.vdot, in.lthr)) : Json(nullptr);
  out["noSteps"] = hasSteps ? Json(nullptr) : Json(noStepsText(s));
  out["editor"] = editorJson(s, in.entry, hasSteps);
  return out;
}

}  // namespace tarvolen::session_detail
