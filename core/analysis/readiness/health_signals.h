#pragma once
// The overnight signals of the health days, each day's value of one, and how
// the last seven days of a signal compare with the athlete's usual (days 8 to
// 60 before).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/health.h"

namespace tarvolen::readiness {

enum class Signal { RestingHr, HrvNight, HrvWeekly, SleepH, SleepScore, BodyBattery };

std::optional<Signal> signalFromName(std::string_view name);  // "restingHr", "hrvNight", "hrvWeekly", "sleepH", "sleepScore", "bodyBattery"

// The day's value of the signal (sleep in hours, Body Battery its day's highest).
std::optional<double> valueOf(const records::HealthDay& day, Signal signal);

struct SignalStat {
  std::optional<double> recent;    // mean of the days dated D − 6 .. D
  std::optional<double> baseline;  // mean of the days dated D − 60 .. D − 7
  std::optional<double> delta;     // recent − baseline when both exist
};

// Days whose date is no date are skipped.
SignalStat signalStat(std::span<const records::HealthDay> days, Signal signal, const std::string& date);

struct HrvSummary {
  SignalStat night;
  std::optional<std::string> status;
  std::optional<double> low;
  std::optional<double> high;
  std::optional<double> lastNight;
};

struct HealthSummary {
  SignalStat restingHr;
  SignalStat sleepH;
  SignalStat sleepScore;
  SignalStat bodyBattery;
  HrvSummary hrv;
  std::vector<std::string> notes;  // warnings, in a fixed order
};

// None when no day is dated within the 61 days ending on `date`. The HRV
// extras come from the latest day of those with a night value or a status.
std::optional<HealthSummary> healthSummary(std::span<const records::HealthDay> days, const std::string& date);

// Any day with an HRV status, an HRV low bound or a Body Battery value.
bool isGarminData(std::span<const records::HealthDay> days);

}  // namespace tarvolen::readiness
