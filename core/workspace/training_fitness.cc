#include "core/workspace/training_fitness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/model/workouts/vdot.h"
#include "core/numbers/rounding.h"

namespace tarvolen::workspace {

namespace {

constexpr double kStartingMetres = 5000;
constexpr double kStartingSeconds = 1500;  // a 25:00 5K
constexpr const char* kUndatedReference = "2000-01-01";
constexpr double kMinVdot = 20;
constexpr double kMaxVdot = 90;

struct Point {
  TrainingFitness fitness;
  int order = 0;  // on one date: reference 0, tests 1, races 2
};

std::optional<std::string> setting(const shell::Settings& settings, std::string_view key) {
  auto it = settings.find(key);
  if (it == settings.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

// The whole text as a number; NaN when it is none.
double numberOf(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() || *end != '\0' ? NAN : value;
}

double referenceMetres(const std::optional<std::string>& label) {
  if (!label || *label == "5K") return 5000;
  if (*label == "10K") return 10000;
  if (*label == "Half") return 21097.5;
  if (*label == "Marathon") return 42195;
  return 5000;
}

std::string twoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// h:mm:ss from one hour up, else mm:ss.
std::string resultTime(double seconds) {
  auto total = static_cast<long long>(numbers::roundHalfUp(seconds));
  long long h = total / 3600, m = total / 60 % 60, s = total % 60;
  if (h > 0) return std::to_string(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
  return twoDigits(m) + ":" + twoDigits(s);
}

Point referencePoint(const shell::Settings& settings) {
  std::optional<std::string> time = setting(settings, "ref_time_s");
  if (!time) {
    return {{model::vdotOfPerformance(kStartingMetres, kStartingSeconds), kUndatedReference, "reference",
             "starting estimate (add a recent race or test)"},
            0};
  }
  std::optional<std::string> distance = setting(settings, "ref_distance");
  double vdot = model::vdotOfPerformance(referenceMetres(distance), numberOf(*time));
  std::string date = setting(settings, "ref_date").value_or(kUndatedReference);
  return {{vdot, date, "reference", distance.value_or("5K") + " reference result"}, 0};
}

}  // namespace

TrainingFitness trainingFitness(const shell::Settings& settings, const std::vector<records::FitnessTest>& tests,
                                const std::vector<model::ModelRace>& races, calendar::Day today) {
  std::vector<Point> points{referencePoint(settings)};
  for (const records::FitnessTest& t : tests) {
    std::string label = "30′ test: " + numbers::formatFixed(t.distanceM / 1000, 2) + " km";
    points.push_back({{model::vdotOfPerformance(t.distanceM, t.durationS), t.date, "test", label}, 1});
  }
  for (const model::ModelRace& r : races) {
    if (r.lane != "run" || !r.distanceM || !(*r.distanceM > 0) || !r.resultTimeS || !(*r.resultTimeS > 0)) continue;
    std::string label = r.name + ": " + resultTime(*r.resultTimeS);
    points.push_back({{model::vdotOfPerformance(*r.distanceM, *r.resultTimeS), r.date, "race", label}, 2});
  }
  std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
    if (a.fitness.date != b.fitness.date) return a.fitness.date < b.fitness.date;
    return a.order < b.order;
  });
  std::string todayText = calendar::toIso(today);
  const Point* current = nullptr;
  for (const Point& p : points) {
    if (p.fitness.date <= todayText) current = &p;
  }
  if (current == nullptr) return referencePoint(settings).fitness;
  return current->fitness;
}

double usableVdot(double vdot) {
  if (std::isnan(vdot)) vdot = model::vdotOfPerformance(kStartingMetres, kStartingSeconds);
  return std::clamp(vdot, kMinVdot, kMaxVdot);
}

}  // namespace tarvolen::workspace
