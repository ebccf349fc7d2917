/*
 * Builds the season forecast JSON for a goal. forecastBasis measures the goal's needs, each
 * quality's start level and its shown text from the recorded activities, and keeps the recorded
 * activities a shape from this week on can reach. seasonForecast adds the planned runs and rides
 * up to the race week. It works out the block effects and the quality forecast through one
 * memoised shape function, then writes the effects, the forecasts, the 30′ test verdicts and the
 * table rows. A basis can be computed once and passed to the two-argument overload; the
 * one-argument overload computes it itself. Without a goal both return the JSON literal null.
 */
#include "core/analysis/training_profile/season_forecast.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/analysis/marathon_estimate/marathon_shape.h"
#include "core/analysis/training_profile/quality_forecast.h"
#include "core/analysis/training_profile/training_profile.h"
#include "core/analysis/training_profile/training_profile_json.h"
#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::profile {

namespace {

// Used as the target time in seconds when the goal has no positive target time.
constexpr double kDefaultGoalS = 10800;
// The shape window, in days, for the training profile, for every shapeAt call and for reachFrom.
constexpr int kForecastShapeWindow = 182;

std::string whole(double x) { return numbers::formatFixed(x, 0); }

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The planned runs and rides from today to the race week, as activities, for
// the shape function.
std::vector<load::Activity> plannedActivities(const SeasonForecastInput& in, calendar::Day raceWeek) {
  std::vector<load::Activity> out;
  // With no week-sessions function, no planned activity is counted.
  if (!in.weekSessions) return out;
  std::string today = calendar::toIso(in.today);
  // Walks the Mondays from this week up to and including the race week.
  for (calendar::Day w = calendar::weekStartOf(in.today); w <= raceWeek; w = calendar::addWeeks(w, 1)) {
    for (const model::PlannedSession& s : in.weekSessions(w)) {
      // ISO dates compare in date order as strings, so sessions dated before today are dropped
      // while today's are kept; sessions without positive km and sports other than run or ride are
      // dropped too.
      if (s.km <= 0 || s.date < today || (s.sport != model::Sport::Run && s.sport != model::Sport::Ride)) continue;
      load::Activity a;
      a.id = "planned:" + s.id;
      // A fixed time of day gives startLocal the form that dayNumber reads.
      a.startLocal = s.date + "T08:00:00";
      a.sport = s.sport == model::Sport::Run ? load::SportGroup::Run : load::SportGroup::Ride;
      a.name = s.title;
      a.distanceM = s.km * 1000;
      // Planned sessions have a single duration, used for both moving and elapsed time.
      a.movingTimeS = static_cast<double>(s.durationS);
      a.elapsedTimeS = a.movingTimeS;
      a.isCommute = s.type == model::SessionKind::Commute;
      out.push_back(std::move(a));
    }
  }
  return out;
}

// The activities the shapes count: those recorded before today, then the
// planned ones, each with a readable date (the shape skips the others).
std::vector<marathon::DatedActivity> shapeActivities(std::span<const load::Activity> recorded,
                                                     std::span<const long> recordedDays,
                                                     std::span<const load::Activity> planned) {
  std::vector<marathon::DatedActivity> out;
  out.reserve(recorded.size() + planned.size());
  // The entries point into `recorded` and `planned`, so those vectors must stay alive and
  // unchanged while the result is in use.
  for (std::size_t i = 0; i < recorded.size(); ++i) out.push_back({&recorded[i], recordedDays[i]});
  for (const load::Activity& a : planned)
    if (std::optional<long> day = marathon::dayNumber(a.startLocal)) out.push_back({&a, *day});
  return out;
}

std::vector<std::optional<long>> daysOf(const SeasonForecastInput& in) {
  // The caller's precomputed days are used only when there is one per activity; otherwise they are
  // worked out again.
  if (in.activityDays.size() == in.activities.size()) return {in.activityDays.begin(), in.activityDays.end()};
  return marathon::activityDays(in.activities);
}

// The activities recorded before `today` with a day from `from` on, in order,
// with their days.
void keepRecorded(const SeasonForecastInput& in, std::span<const std::optional<long>> days, long from,
                  std::vector<load::Activity>& kept, std::vector<long>& keptDays) {
  std::string today = calendar::toIso(in.today);
  for (std::size_t i = 0; i < in.activities.size(); ++i) {
    const load::Activity& a = in.activities[i];
    // Today's recorded activities are left out; today is counted from the plan, where sessions
    // dated today are kept.
    if (!days[i] || *days[i] < from || !(std::string_view(a.startLocal).substr(0, 10) < today)) continue;
    kept.push_back(a);
    keptDays.push_back(*days[i]);
  }
}

void writeRows(JsonText& out, const std::vector<QualityForecast>& forecasts, std::span<const BlockEffect> effects,
               std::span<const Quality> deciding, const std::array<std::string, 5>& shown, model::DistanceClass cls) {
  std::vector<std::size_t> withRange, rest;
  // Forecasts with at least two points have a range and are listed first; the rest keep their
  // order at the end.
  for (std::size_t i = 0; i < forecasts.size(); ++i) (forecasts[i].points.size() >= 2 ? withRange : rest).push_back(i);
  auto middle = [&](std::size_t i) { return (forecasts[i].points.back().lo + forecasts[i].points.back().hi) / 2; };
  // Deciding qualities come first, then the lowest midpoint of the final band. Deciding midpoints
  // of 95 and 88 put the 88 first, and the stable sort keeps ties in kQualities order.
  std::stable_sort(withRange.begin(), withRange.end(), [&](std::size_t a, std::size_t b) {
    bool da = contains(deciding, forecasts[a].quality), db = contains(deciding, forecasts[b].quality);
    if (da != db) return da;
    return middle(a) < middle(b);
  });
  std::vector<std::size_t> order = withRange;
  order.insert(order.end(), rest.begin(), rest.end());
  std::string distanceLabel(model::distanceClassInfo(cls).inText);
  out.beginObject();
  out.key("heading").text("What each block does");
  out.key("raceDay").text("Race day");
  out.key("hint").text("↑ develops · = maintains · ↓ fades, from today. Hover a cell for the dose behind it.");
  out.key("rows").beginArray();
  for (std::size_t n = 0; n < order.size(); ++n) {
    const QualityForecast& f = forecasts[order[n]];
    Quality q = f.quality;
    bool key = contains(deciding, q);
    // Only the first row can carry the gap flag, and only when it is a deciding quality with a
    // range, which after the sort is the deciding quality with the lowest midpoint.
    bool gap = n == 0 && key && f.points.size() >= 2;
    std::string quality = lowerCase(qualityLabel(q));
    out.beginObject();
    out.key("quality").text(qualityKey(q));
    out.key("label").text(qualityLabel(q));
    out.key("key");
    if (key) {
      out.beginObject();
      out.key("text").text("key");
      out.key("tooltip").text("Decides a " + distanceLabel + " (D119)");
      out.endObject();
    } else {
      out.null();
    }
    out.key("today").text(f.start ? whole(*f.start) + " % today" : std::string("no data"));
    // The enum is declared in kQualities order, so its value indexes the arrays kept in that
    // order.
    out.key("tooltip").text(shown[static_cast<int>(q)]);
    out.key("range").text(f.points.size() >= 2 ? whole(f.points.back().lo) + "–" + whole(f.points.back().hi) + " %"
                                                : std::string("–"));
    out.key("gap").raw(gap ? "true" : "false");
    out.key("cells").beginArray();
    for (const BlockEffect& e : effects) {
      Effect effect = e.effect[static_cast<int>(q)];
      // A block effect without a block gets an empty short name.
      std::string shortName = e.block ? blockShortName(e.block->name) : "";
      out.beginObject();
      out.key("from").text(e.from);
      out.key("weeks").integer(e.weeks);
      out.key("effect").text(effectKey(effect));
      out.key("mark").text(effectMark(effect));
      out.key("tooltip").text(shortName + " " + std::string(effectWord(effect)) + " " + quality);
      out.key("shortName").text(shortName);
      out.key("hover").text(std::string(effectWord(effect)) + " " + quality + ": " + doseExplanation(q, e, cls) + ".");
      out.endObject();
    }
    out.endArray();
    out.endObject();
  }
  out.endArray();
  out.key("legend").beginArray();
  for (std::string_view item : {" range to race day", " goal level (100 %)", "● 30′ test"}) out.text(item);
  out.endArray();
  out.endObject();
}

}  // namespace

// Strips the first matching distance prefix; "Half marathon · " is checked before "Half · ". A
// name no longer than its prefix is returned unchanged. "Marathon · Base" becomes "Base", and any
// rest ending in "-specific" becomes "Specific".
std::string blockShortName(const std::string& name) {
  for (std::string_view prefix : {"5K · ", "10K · ", "Half marathon · ", "Half · ", "Marathon · "}) {
    if (name.size() > prefix.size() && name.starts_with(prefix)) {
      std::string rest = name.substr(prefix.size());
      return rest.ends_with("-specific") ? "Specific" : rest;
    }
  }
  return name;
}

std::optional<ForecastBasis> forecastBasis(const SeasonForecastInput& in) {
  if (!in.goal) return std::nullopt;
  double target = in.goal->targetTimeS > 0 ? in.goal->targetTimeS : kDefaultGoalS;
  double distance = in.goal->distanceM > 0 ? in.goal->distanceM : fitness::kMarathonDistanceM;
  ForecastBasis b;
  b.needs = fitness::goalNeeds(target, distance);
  std::string today = calendar::toIso(in.today);
  // A static empty cache stands in when no metrics are given, so the reference passed on stays
  // valid.
  static const heart_rate::MetricsCache kNoMetrics;
  const heart_rate::MetricsCache& metrics = in.metrics ? *in.metrics : kNoMetrics;
  std::vector<std::optional<long>> days = daysOf(in);

  // VO2max and speed come from qualityLevels; the other three start levels are taken from profile
  // items 1 to 3 by position.
  QualityLevels levels = qualityLevels(in.activities, days, metrics, today, b.needs.vdot);
  TrainingProfile profile = trainingProfile({.activities = in.activities,
                                             .days = days,
                                             .metrics = &metrics,
                                             .date = today,
                                             .windowDays = 91,
                                             .goal = b.needs,
                                             .shapeWindowDays = kForecastShapeWindow});
  // Both arrays are in kQualities order, as qualityForecast and writeRows read them.
  b.start = {levels.vo2max.pct, levels.speed.pct, profile.items[1].pct, profile.items[2].pct, profile.items[3].pct};
  b.shown = {levels.vo2max.shown, levels.speed.shown, profile.items[1].shown, profile.items[2].shown,
             profile.items[3].shown};
  // The shapes are asked for from the day before this week's Monday on.
  b.reachFrom = *marathon::dayNumber(calendar::toIso(calendar::weekStartOf(in.today))) - kForecastShapeWindow;
  keepRecorded(in, days, b.reachFrom, b.recorded, b.recordedDays);
  return b;
}

std::string seasonForecast(const SeasonForecastInput& in) {
  std::optional<ForecastBasis> basis = forecastBasis(in);
  // The JSON literal null, not an empty string.
  if (!basis) return "null";
  return seasonForecast(in, *basis);
}

std::string seasonForecast(const SeasonForecastInput& in, const ForecastBasis& basis) {
  // The same goal check guards callers that pass their own basis.
  if (!in.goal) return "null";
  const fitness::GoalNeeds& needs = basis.needs;
  std::optional<calendar::Day> goalDay = calendar::parseDate(in.goal->date);
  // An unreadable goal date falls back to this week as the race week.
  calendar::Day raceWeek = calendar::weekStartOf(goalDay ? *goalDay : in.today);
  // The race week itself is not counted in the block effects.
  calendar::Day lastWeek = calendar::addWeeks(raceWeek, -1);
  std::string today = calendar::toIso(in.today);

  std::vector<load::Activity> planned = plannedActivities(in, raceWeek);
  std::vector<marathon::DatedActivity> counted = shapeActivities(basis.recorded, basis.recordedDays, planned);
  // A shape reaching back before the kept activities (no date the forecast
  // asks for) counts every recorded one.
  std::vector<load::Activity> everyRecorded;
  std::vector<long> everyRecordedDay;
  std::vector<marathon::DatedActivity> countedFully;
  // Falls back to 100 when the needed shape is not positive, so the percentage below never divides
  // by zero.
  double neededShape = needs.shape > 0 ? needs.shape : 100;
  // The block effects and the forecast ask for the same days: each is worked out once.
  std::map<std::string, double> shapes;
  // Captures locals by reference (the cache, both activity sets and the planned activities), so it
  // must only be called while this function runs; blockEffects and qualityForecast both call it
  // here, and each date is computed once.
  ShapeAt shapeAt = [&](const std::string& date) -> std::optional<double> {
    if (auto it = shapes.find(date); it != shapes.end()) return it->second;
    std::optional<long> day = marathon::dayNumber(date);
    std::span<const marathon::DatedActivity> over = counted;
    // With Monday as day 1000, reachFrom is 818: date 999 gives 999 − 181 = 818 and uses the kept
    // set, while 998, or an unreadable date, uses every recorded activity.
    if (!day || *day - (kForecastShapeWindow - 1) < basis.reachFrom) {
      // The full set is built once, on the first date that needs it.
      if (countedFully.empty()) {
        keepRecorded(in, daysOf(in), std::numeric_limits<long>::min(), everyRecorded, everyRecordedDay);
        countedFully = shapeActivities(everyRecorded, everyRecordedDay, planned);
      }
      over = countedFully;
    }
    marathon::MarathonShape s =
        marathon::marathonShape(over, date, needs.vdot, std::nullopt, {kForecastShapeWindow, false});
    // The shape as a percentage of the needed shape, rounded half up and capped at 130; a shape of
    // 45 against a needed 50 gives 90.
    return shapes[date] = std::min(130.0, numbers::roundHalfUp(s.shape / neededShape * 100));
  };

  // The weekly doses use the context VDOT, while shapes and test percentages use the goal's needed
  // VDOT.
  std::vector<BlockEffect> effects = blockEffects({.blocks = in.blocks,
                                                   .today = in.today,
                                                   .lastWeek = lastWeek,
                                                   .weekSessions = in.weekSessions,
                                                   .vdot = in.contextVdot,
                                                   .shapeAt = shapeAt,
                                                   .durability = durabilityDoses(needs.distance),
                                                   .weekDosesOf = in.weekDosesOf});
  const std::array<std::optional<double>, 5>& start = basis.start;
  const std::array<std::string, 5>& shown = basis.shown;
  std::vector<QualityForecast> forecasts = qualityForecast(start, effects, today, shapeAt);

  std::span<const Quality> deciding = decidingQualities(needs.distance);
  JsonText out;
  out.beginObject();
  out.key("needsVdot").number(needs.vdot);
  out.key("distance").text(model::distanceClassKey(needs.distance));
  out.key("deciding").beginArray();
  for (Quality q : deciding) out.text(qualityKey(q));
  out.endArray();
  out.key("effects").beginArray();
  for (const BlockEffect& e : effects) write(out, e);
  out.endArray();
  out.key("forecasts").beginArray();
  for (const QualityForecast& f : forecasts) write(out, f);
  out.endArray();
  out.key("shown").beginObject();
  for (std::size_t i = 0; i < kQualities.size(); ++i) out.key(qualityKey(kQualities[i])).text(shown[i]);
  out.endObject();
  // The forecasts are in kQualities order, so indexing by the enum value picks threshold.
  const QualityForecast& threshold = forecasts[static_cast<int>(Quality::Threshold)];
  out.key("tests").beginArray();
  for (const records::FitnessTest& t : in.tests) {
    // Written as !(x > 0), this also rejects NaN.
    if (!(t.distanceM > 0) || !(t.durationS > 0)) continue;
    // One decimal: a test VDOT of 45.3 against a needed 50 gives 906 after rounding, so 90.6.
    double pct = numbers::roundHalfUp(model::vdotOfPerformance(t.distanceM, t.durationS) / needs.vdot * 1000) / 10;
    // A test outside the forecast's span, or with an unreadable date, gets a null verdict.
    std::optional<Verdict> verdict = forecastVerdict(threshold, t.date, pct);
    std::optional<calendar::Day> testDay = calendar::parseDate(t.date);
    // An unreadable test date is shown as it was given.
    std::string tooltip = "30′ test " + (testDay ? calendar::formatDate(*testDay) : t.date) + ": " +
                          numbers::formatFixed(pct, 1) + " % of goal level";
    if (verdict) tooltip += " (" + std::string(verdictKey(*verdict)) + " the range)";
    out.beginObject();
    out.key("date").text(t.date);
    out.key("pct").number(pct);
    out.key("verdict");
    if (verdict) {
      out.text(verdictKey(*verdict));
    } else {
      out.null();
    }
    out.key("tooltip").text(tooltip);
    out.endObject();
  }
  out.endArray();
  out.key("rows");
  // writeRows writes the value that goes with the "rows" key just set.
  writeRows(out, forecasts, effects, deciding, shown, needs.distance);
  out.endObject();
  return out.take();
}

}  // namespace tarvolen::profile
