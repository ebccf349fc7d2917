/*
 * Turns a list of health days into per-signal comparisons and a summary for one reference date D.
 * valueOf reads one signal from a day. signalStat averages that signal over the recent week and
 * over the earlier baseline window. healthSummary runs signalStat for five signals, copies the HRV
 * extras from the latest in-window day carrying HRV data, and appends warning notes. Dates are
 * compared as day numbers from dayNumber: days whose date does not parse are skipped, and an
 * unparseable D gives an empty stat or no summary.
 */
#include "core/analysis/readiness/health_signals.h"

#include <algorithm>
#include <cctype>

#include "core/analysis/marathon_estimate/day_numbers.h"
#include "core/numbers/rounding.h"

namespace tarvolen::readiness {

namespace {

using marathon::dayNumber;

// Days D − 6 .. D form the recent window: a day is recent when its number is above end − 7.
constexpr int kRecentDays = 7;
constexpr int kBaselineDays = 61;  // the summary's whole span, D − 60 .. D
// Rise in bpm of recent over baseline resting heart rate that adds a note; it is tested with >=,
// so exactly 5 counts.
constexpr double kRestingRise = 5;
// A recent average sleep strictly below this many hours adds a short-sleep note.
constexpr double kShortSleepH = 6.5;

// Running mean that ignores absent values. value() is empty when nothing was added, so a window
// without data gives no mean instead of 0.
struct Mean {
  double sum = 0;
  int count = 0;
  void add(std::optional<double> v) {
    if (v) sum += *v, ++count;
  }
  std::optional<double> value() const { return count ? std::optional(sum / count) : std::nullopt; }
};

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<Signal> signalFromName(std::string_view name) {
  if (name == "restingHr") return Signal::RestingHr;
  if (name == "hrvNight") return Signal::HrvNight;
  if (name == "hrvWeekly") return Signal::HrvWeekly;
  if (name == "sleepH") return Signal::SleepH;
  if (name == "sleepScore") return Signal::SleepScore;
  if (name == "bodyBattery") return Signal::BodyBattery;
  return std::nullopt;
}

std::optional<double> valueOf(const records::HealthDay& day, Signal signal) {
  switch (signal) {
    case Signal::RestingHr: return day.restingHr;
    case Signal::HrvNight: return day.hrvNight;
    case Signal::HrvWeekly: return day.hrvWeekly;
    // sleepS is in seconds, so dividing by 3600 gives hours, e.g. 27000 s → 7.5 h.
    case Signal::SleepH: return day.sleepS ? std::optional(*day.sleepS / 3600) : std::nullopt;
    case Signal::SleepScore: return day.sleepScore;
    // BodyBattery breaks out so that the return after the switch supplies its value; that return
    // also serves any value outside the listed enumerators.
    case Signal::BodyBattery: break;
  }
  return day.bodyBatteryMax;
}

SignalStat signalStat(std::span<const records::HealthDay> days, Signal signal, const std::string& date) {
  SignalStat out;
  std::optional<long> end = dayNumber(date);
  if (!end) return out;
  Mean recent, baseline;
  for (const records::HealthDay& day : days) {
    std::optional<long> d = dayNumber(day.date);
    // Keeps only days D − 60 .. D (end − (61 − 1)) and drops later days and unparseable dates. The
    // next line sends day numbers above end − 7 to recent and the rest to baseline. Days with no
    // value for the signal add nothing.
    if (!d || *d > *end || *d < *end - (kBaselineDays - 1)) continue;
    (*d > *end - kRecentDays ? recent : baseline).add(valueOf(day, signal));
  }
  out.recent = recent.value();
  out.baseline = baseline.value();
  // A delta exists only when both windows have data, e.g. recent 55 and baseline 50 give 5.
  if (out.recent && out.baseline) out.delta = *out.recent - *out.baseline;
  return out;
}

std::optional<HealthSummary> healthSummary(std::span<const records::HealthDay> days, const std::string& date) {
  std::optional<long> end = dayNumber(date);
  if (!end) return std::nullopt;
  const records::HealthDay* latestHrv = nullptr;
  bool any = false;
  for (const records::HealthDay& day : days) {
    std::optional<long> d = dayNumber(day.date);
    if (!d || *d > *end || *d < *end - (kBaselineDays - 1)) continue;
    any = true;
    // Keeps the in-window day with the greatest date string among those with a night HRV or a
    // status. Because of >=, a later duplicate date replaces an earlier one, so the last such day
    // in the list wins.
    if ((day.hrvNight || day.hrvStatus) && (!latestHrv || day.date >= latestHrv->date)) latestHrv = &day;
  }
  // With no in-window day at all there is no summary, even though signalStat would return empty
  // stats.
  if (!any) return std::nullopt;
  HealthSummary out;
  // Each signalStat call rescans all days. HrvWeekly is not summarised here.
  out.restingHr = signalStat(days, Signal::RestingHr, date);
  out.hrv.night = signalStat(days, Signal::HrvNight, date);
  out.sleepH = signalStat(days, Signal::SleepH, date);
  out.sleepScore = signalStat(days, Signal::SleepScore, date);
  out.bodyBattery = signalStat(days, Signal::BodyBattery, date);
  if (latestHrv) {
    out.hrv.status = latestHrv->hrvStatus;
    out.hrv.low = latestHrv->hrvLow;
    out.hrv.high = latestHrv->hrvHigh;
    out.hrv.lastNight = latestHrv->hrvNight;
  }
  // Notes are pushed in a fixed order: resting heart rate, then HRV status, then sleep.
  if (out.restingHr.delta && *out.restingHr.delta >= kRestingRise)
    out.notes.push_back("Resting heart rate is " + numbers::formatFixed(*out.restingHr.delta, 0) +
                        " bpm above your usual: often a sign of fatigue, illness or stress (rule of thumb).");
  // Any status other than the exact, case-sensitive text BALANCED adds a note; the status is
  // lowercased for the sentence.
  if (out.hrv.status && *out.hrv.status != "BALANCED")
    out.notes.push_back("Garmin rates your HRV as " + lowerCase(*out.hrv.status) + ": recovery may be lagging.");
  // Tests the recent 7-day mean only, not its change from baseline.
  if (out.sleepH.recent && *out.sleepH.recent < kShortSleepH)
    out.notes.push_back("You averaged " + numbers::formatFixed(*out.sleepH.recent, 1) +
                        " h of sleep this week; most athletes need 7–9 h.");
  return out;
}

bool isGarminData(std::span<const records::HealthDay> days) {
  return std::any_of(days.begin(), days.end(), [](const records::HealthDay& d) {
    return d.hrvStatus.has_value() || d.hrvLow.has_value() || d.bodyBatteryMax.has_value();
  });
}

}  // namespace tarvolen::readiness
