/*
 * Rates what each upcoming running block does to five qualities from its average weekly training
 * doses. blockEffects picks run-lane blocks that overlap the weeks from this Monday to lastWeek
 * and orders them by start week. It averages each block's doses over the overlapping weeks and
 * rates each quality as Develop, Maintain or Fade by fixed thresholds. Endurance compares running
 * volume with the previous block's average km, which carries from block to block, unless shapeAt
 * gives a shape change. doseExplanation turns one quality's rating into a sentence with the doses
 * and thresholds behind it.
 */
#include "core/analysis/training_profile/block_effects.h"

#include <algorithm>

#include "core/numbers/rounding.h"

namespace tarvolen::profile {

namespace {

// Both thresholds are inclusive, e.g. a dose of 15 with develop 15 gives Develop.
Effect byDose(double dose, double develop, double maintain) {
  return dose >= develop ? Effect::Develop : dose >= maintain ? Effect::Maintain : Effect::Fade;
}

// Returns whichever effect has the lower underlying enum value.
Effect better(Effect a, Effect b) { return static_cast<int>(a) < static_cast<int>(b) ? a : b; }

// Blocks of these kinds never count as holding volume, whatever their km.
bool breaksVolume(const records::Block& b) {
  return b.kind == "recovery" || b.kind == "returnToRun" || b.kind == "offSeason";
}

// weeks must be non-empty, since front() and the division need it; blockEffects calls this only
// with at least one week.
WeekDoses average(const std::vector<WeekDoses>& weeks) {
  WeekDoses avg;
  avg.weekStart = weeks.front().weekStart;
  for (const WeekDoses& w : weeks) {
    avg.vo2Min += w.vo2Min;
    avg.repMin += w.repMin;
    avg.gymMin += w.gymMin;
    avg.thresholdMin += w.thresholdMin;
    avg.mpMin += w.mpMin;
    avg.longestMin += w.longestMin;
    avg.runKm += w.runKm;
    avg.rideKm += w.rideKm;
  }
  double n = static_cast<double>(weeks.size());
  for (double* v : {&avg.vo2Min, &avg.repMin, &avg.gymMin, &avg.thresholdMin, &avg.mpMin, &avg.longestMin,
                    &avg.runKm, &avg.rideKm})
    *v /= n;
  return avg;
}

}  // namespace

std::vector<BlockEffect> blockEffects(const BlockEffectsInput& in) {
  calendar::Day thisMonday = calendar::weekStartOf(in.today);
  std::vector<const records::Block*> blocks;
  for (const records::Block& b : in.blocks) {
    // Skips blocks outside the run lane and blocks of zero weeks.
    if (b.lane != "run" || b.weeks == 0) continue;
    std::optional<calendar::Day> start = calendar::parseDate(b.startWeek);
    // Drops blocks with an unparseable start, blocks ending on or before this Monday (start +
    // weeks ≤ Monday) and blocks starting after lastWeek.
    if (!start || calendar::addWeeks(*start, static_cast<int>(b.weeks)) <= thisMonday || *start > in.lastWeek) continue;
    blocks.push_back(&b);
  }
  // Start weeks are compared as text, and stable_sort keeps the input order among equal starts.
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const records::Block* a, const records::Block* b) { return a->startWeek < b->startWeek; });

  std::vector<BlockEffect> out;
  std::optional<double> previousKm;
  for (const records::Block* b : blocks) {
    calendar::Day start = *calendar::parseDate(b->startWeek);
    calendar::Day lastOfBlock = calendar::addWeeks(start, static_cast<int>(b->weeks) - 1);
    // Only the weeks from this Monday to lastWeek count, so a block already under way is averaged
    // over its remaining weeks.
    calendar::Day first = std::max(start, thisMonday);
    calendar::Day last = std::min(lastOfBlock, in.lastWeek);
    if (last < first) continue;
    std::vector<WeekDoses> weeks;
    for (calendar::Day w = first; w <= last; w = calendar::addWeeks(w, 1)) {
      // weekDosesOf, when set, takes precedence over weekSessions; with neither set, each week's
      // doses come from an empty session list.
      if (in.weekDosesOf) {
        weeks.push_back(in.weekDosesOf(w));
        continue;
      }
      std::span<const model::PlannedSession> sessions;
      if (in.weekSessions) sessions = in.weekSessions(w);
      weeks.push_back(weekDoses(calendar::toIso(w), sessions, in.vdot));
    }
    BlockEffect e;
    e.block = b;
    e.from = calendar::toIso(first);
    // to is the block's real last day (start + weeks, minus one day), even when lastWeek cut the
    // averaged weeks.
    e.to = calendar::toIso(calendar::addDays(calendar::addWeeks(start, static_cast<int>(b->weeks)), -1));
    e.weeks = static_cast<int>(weeks.size());
    e.avg = average(weeks);
    const WeekDoses& a = e.avg;
    // A first block, or a previous average of 0 km, gives a ratio of 1, which is Maintain for
    // endurance.
    bool hasPrevious = previousKm && *previousKm > 0;
    double ratio = hasPrevious ? a.runKm / *previousKm : 1;

    // Threshold develops at 25 min alone, or at 35 together with VO2 when at least 10 are
    // threshold. The 1e300 develop bound leaves byDose only Maintain (from 10 combined) or Fade.
    // E.g. 12 + 25 = 37 gives Develop, while 8 + 30 = 38 gives Maintain.
    Effect threshold = a.thresholdMin >= 25 || (a.thresholdMin + a.vo2Min >= 35 && a.thresholdMin >= 10)
                           ? Effect::Develop
                           : byDose(a.thresholdMin + a.vo2Min, 1e300, 10);
    // 30 or more minutes at marathon pace lift a fading threshold to Maintain.
    if (threshold == Effect::Fade && a.mpMin >= 30) threshold = Effect::Maintain;
    // E.g. 50 km after 45 gives a ratio of 1.11, so Develop; 36 after 45 gives 0.8, so Fade.
    Effect endurance = byDose(ratio, 1.05, 0.85);
    if (in.shapeAt) {
      std::optional<double> before = in.shapeAt(calendar::toIso(calendar::addDays(first, -1)));
      std::optional<double> after = in.shapeAt(e.to);
      // When both shape values exist they override the volume ratio: a change of +2 or more
      // develops, −2 or less fades, and anything between maintains.
      if (before && after) {
        double change = *after - *before;
        endurance = change >= 2 ? Effect::Develop : change <= -2 ? Effect::Fade : Effect::Maintain;
      }
    }
    // The order must match kQualities, since effect and strength are both indexed by quality
    // position.
    e.effect = {byDose(a.vo2Min, 15, 5),
                better(byDose(a.repMin, 6, 2), byDose(a.gymMin, 90, 45)),
                threshold,
                byDose(a.longestMin, in.durability.develop, in.durability.maintain),
                endurance};

    // Each quality's dose as a fraction of its develop threshold, used only to rank the focus
    // qualities.
    std::array<double, 5> strength = {a.vo2Min / 15,
                                      std::max(a.repMin / 6, a.gymMin / 90),
                                      std::max(a.thresholdMin / 25, (a.thresholdMin + a.vo2Min) / 35),
                                      in.durability.develop > 0 ? a.longestMin / in.durability.develop : 0,
                                      hasPrevious ? a.runKm / *previousKm / 1.05 : 1};
    for (std::size_t i = 0; i < kQualities.size(); ++i)
      if (e.effect[i] == Effect::Develop) e.focus.push_back(kQualities[i]);
    // Focus lists the developing qualities strongest first; ties keep kQualities order.
    std::stable_sort(e.focus.begin(), e.focus.end(), [&](Quality x, Quality y) {
      return strength[static_cast<int>(x)] > strength[static_cast<int>(y)];
    });
    // Volume is held when the kind does not break volume and km stays at 85% or more of the
    // previous block's.
    e.volumeHeld = !breaksVolume(*b) && (!hasPrevious || a.runKm >= 0.85 * *previousKm);
    // Set for every block kept, breaking kinds included, so the next block compares against this
    // one.
    previousKm = a.runKm;
    out.push_back(std::move(e));
  }
  return out;
}

std::string doseExplanation(Quality q, const BlockEffect& e, model::DistanceClass cls) {
  auto minutes = [](double v) { return numbers::formatFixed(v, 0); };
  const WeekDoses& a = e.avg;
  Effect effect = e.effect[static_cast<int>(q)];
  // Only VO2max and threshold fade more slowly while the volume is held.
  std::string suffix;
  // The suffix is used only in the VO2max and threshold sentences.
  if (effect == Effect::Fade)
    suffix = e.volumeHeld ? "; running volume held, so it fades at half the rate"
                          : "; running volume cut, so it fades at the full rate";
  switch (q) {
    case Quality::Vo2max:
      return minutes(a.vo2Min) + " min/week at interval pace (develops from 15, maintains from 5)" + suffix;
    case Quality::Speed:
      return minutes(a.repMin) + " min/week at repetition pace, " + minutes(a.gymMin) + " min/week of strength work";
    case Quality::Threshold:
      return minutes(a.thresholdMin) + " min/week at threshold or half-marathon pace and " + minutes(a.vo2Min) +
             " at interval pace (develops from 25 at threshold, or 35 together with 10+ at threshold; maintains "
             "from 10 together), " +
             minutes(a.mpMin) + " at marathon pace" + suffix;
    case Quality::Durability: {
      // The durability thresholds in the text come from the distance class passed in, not from the
      // input used to rate the block.
      DurabilityDoses d = durabilityDoses(cls);
      return "longest run " + minutes(a.longestMin) + " min on average (for a " +
             std::string(model::distanceClassInfo(cls).inText) + ": develops from " + minutes(d.develop) +
             ", maintains from " + minutes(d.maintain) + ")";
    }
    // Endurance falls through to the volume sentence after the switch, where its effect picks
    // rises, falls or holds.
    case Quality::Endurance: break;
  }
  return numbers::formatFixed(a.runKm, 0) +
         " km/week of running; marathon shape (last 6 months of volume and long runs vs the goal's) " +
         (effect == Effect::Develop ? "rises" : effect == Effect::Fade ? "falls" : "holds") + " over the block";
}

}  // namespace tarvolen::profile
