/*
 * Finds threshold-test runs in an activity list, either by a test-like name or by a chosen start
 * date, and turns each into a date, id, name and whole-bpm LTHR taken from its best-30 heart rate.
 * It also finds the run with the highest 5-second heart rate, settles the maximum heart rate in
 * use, and reads and rewrites the JSON list of excluded test ids. Each pair of public overloads
 * shares one template and differs only in how an activity's metrics are reached: by id in a cache,
 * or from a list indexed like the activities. lthrOn relies on the date order that detection
 * returns.
 */
#include "core/analysis/heart_rate/threshold_tests.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "core/json.h"
#include "core/numbers/rounding.h"

namespace tarvolen::heart_rate {

namespace {

// Reached in maxHrInUse only when the setting is not an accepted number and no run measured a
// maximum.
constexpr double kDefaultMaxHr = 190;

// Folds only A–Z, so the bytes of multi-byte UTF-8 marks such as ′ and ’ pass through unchanged
// and still match kMarks.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The `at <= s.size()` guard matters because std::string::compare throws when the start is past
// the end. At the very end, the empty tail never equals a non-empty `what`.
bool startsWithAt(const std::string& s, std::size_t at, std::string_view what) {
  return at <= s.size() && s.compare(at, what.size(), what) == 0;
}

// "30", an optional blank, a minute mark, optional blanks and "test", from `at`.
bool thirtyMinuteTestAt(const std::string& s, std::size_t at) {
  // Skips the two digits of the "30" found at `at`. For "30 min test": i=2, the blank moves it to
  // 3, "min" to 6, the blank to 7, and "test" matches there.
  std::size_t i = at + 2;
  if (i < s.size() && s[i] == ' ') ++i;
  // "min", the prime ′ and the straight or typographic apostrophe.
  static constexpr std::array<std::string_view, 4> kMarks = {"min", "\u2032", "'", "\u2019"};
  auto mark = std::find_if(kMarks.begin(), kMarks.end(), [&](std::string_view m) { return startsWithAt(s, i, m); });
  if (mark == kMarks.end()) return false;
  i += mark->size();
  while (i < s.size() && s[i] == ' ') ++i;
  return startsWithAt(s, i, "test");
}

// Whether `text` holds `lower` (lower-case ASCII) in any case.
bool holdsFolded(std::string_view text, std::string_view lower) {
  auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // A text shorter than `lower` never enters the loop and gives false.
  for (std::size_t at = 0; at + lower.size() <= text.size(); ++at) {
    std::size_t k = 0;
    while (k < lower.size() && folded(text[at + k]) == lower[k]) ++k;
    if (k == lower.size()) return true;
  }
  return false;
}

}  // namespace

bool isTestName(std::string_view name) {
  // Every mark below holds "test" or "lthr"; most names hold neither.
  if (!holdsFolded(name, "test") && !holdsFolded(name, "lthr")) return false;
  std::string s = lowerAscii(name);
  // Plain substrings, matched anywhere in the lower-cased name.
  for (std::string_view plain : {"fitness test", "threshold test", "lthr", "test 30"})
    if (s.find(plain) != std::string::npos) return true;
  // Tries every "30" in turn. In "30 km then 30 min test", the first fails at "km" and the second
  // succeeds.
  for (std::size_t at = s.find("30"); at != std::string::npos; at = s.find("30", at + 1))
    if (thirtyMinuteTestAt(s, at)) return true;
  return false;
}

namespace {

// The metrics of the activity at `i` by looking them up.
auto lookedUp(std::span<const load::Activity> activities, const MetricsCache& metrics) {
  // Holds the cache by reference, so the lambda must not outlive the call it is made for. An id
  // with no entry gives null.
  return [activities, &metrics](std::size_t i) -> const metrics::ActivityMetrics* {
    auto m = metrics.find(activities[i].id);
    return m == metrics.end() ? nullptr : &m->second;
  };
}

// `metricsOf(i)` gives the metrics of activity `i`, or null when it has none.
template <class MetricsOf>
std::vector<ThresholdTest> detect(std::span<const load::Activity> activities, MetricsOf metricsOf,
                                  const IdSet& testDates, const IdSet& excluded) {
  std::vector<ThresholdTest> tests;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const load::Activity& a = activities[i];
    // An excluded run is skipped even when its name marks it as a test.
    if (a.sport != load::SportGroup::Run || excluded.contains(a.id)) continue;
    // The first ten characters of the local start serve as the date key compared with `testDates`.
    std::string_view date = std::string_view(a.startLocal).substr(0, 10);
    if (!testDates.contains(date) && !isTestName(a.name)) continue;
    const metrics::ActivityMetrics* m = metricsOf(i);
    if (!m || !m->best30) continue;
    const metrics::Best30& best = *m->best30;
    // `!(x > 0)` also rejects NaN along with zero and negatives.
    if (!best.hrLast20 || !(*best.hrLast20 > 0)) continue;
    tests.push_back(
        {std::string(date), a.id, a.name, static_cast<int>(numbers::roundHalfUp(*best.hrLast20)), best.distanceM});
  }
  // YYYY-MM-DD strings sort in calendar order. The stable sort keeps same-day runs in input order,
  // and lthrOn's binary search depends on this order.
  std::stable_sort(tests.begin(), tests.end(),
                   [](const ThresholdTest& x, const ThresholdTest& y) { return x.date < y.date; });
  return tests;
}

template <class MetricsOf>
std::optional<MeasuredMaxHr> highest(std::span<const load::Activity> activities, MetricsOf metricsOf) {
  const load::Activity* best = nullptr;
  int bpm = 0;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const load::Activity& a = activities[i];
    if (a.sport != load::SportGroup::Run) continue;
    const metrics::ActivityMetrics* m = metricsOf(i);
    if (!m || !m->hrMax5s) continue;
    // With the strict `>`, the first of equal values wins: for 188, 192, 192 the second run is
    // kept. The `!best` test lets the first run with a value win whatever that value is.
    if (!best || *m->hrMax5s > bpm) {
      best = &a;
      bpm = *m->hrMax5s;
    }
  }
  if (!best) return std::nullopt;
  return MeasuredMaxHr{bpm, best->id, best->date(), best->name};
}

}  // namespace

std::vector<ThresholdTest> detectThresholdTests(std::span<const load::Activity> activities, const MetricsCache& metrics,
                                                const IdSet& testDates, const IdSet& excluded) {
  return detect(activities, lookedUp(activities, metrics), testDates, excluded);
}

std::vector<ThresholdTest> detectThresholdTests(std::span<const load::Activity> activities, MetricsByActivity metrics,
                                                const IdSet& testDates, const IdSet& excluded) {
  // `metrics` must be indexed the same way as `activities`.
  return detect(activities, [metrics](std::size_t i) { return metrics[i]; }, testDates, excluded);
}

std::optional<int> lthrOn(std::span<const ThresholdTest> tests, std::string_view date) {
  if (tests.empty()) return std::nullopt;
  // The last test on or before the date: the tests are in date order.
  auto after = std::upper_bound(tests.begin(), tests.end(), date,
                                [](std::string_view d, const ThresholdTest& t) { return d < t.date; });
  // A day before every test also takes the first test's LTHR.
  return after == tests.begin() ? tests.front().lthr : std::prev(after)->lthr;
}

std::optional<MeasuredMaxHr> measuredMaxHr(std::span<const load::Activity> activities, const MetricsCache& metrics) {
  return highest(activities, lookedUp(activities, metrics));
}

std::optional<MeasuredMaxHr> measuredMaxHr(std::span<const load::Activity> activities, MetricsByActivity metrics) {
  return highest(activities, [metrics](std::size_t i) { return metrics[i]; });
}

double maxHrInUse(std::string_view hrMaxSetting, const std::optional<MeasuredMaxHr>& measured) {
  // The copy gives strtod the terminating null that a string_view does not promise.
  std::string text(hrMaxSetting);
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod must consume the whole text, so "185" passes while "185 bpm", "" and "abc" fail. The
  // open range (0, 1000) rejects zero, negatives, infinity and NaN.
  if (!text.empty() && end == text.c_str() + text.size() && v > 0 && v < 1000) return v;
  if (measured) return measured->bpm;
  return kDefaultMaxHr;
}

IdSet readExcludedTests(std::string_view settingText) {
  // With exceptions off, bad text gives a discarded value instead of throwing.
  Json parsed = Json::parse(settingText, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return {};
  IdSet ids;
  for (const Json& v : parsed) {
    // A single non-string element voids the whole list rather than keeping the strings before it.
    if (!v.is_string()) return {};
    ids.insert(v.get<std::string>());
  }
  return ids;
}

std::string excludedTestsSetting(std::string_view settingText, const std::string& activityId, bool leaveOut) {
  // Rebuilds from the parsed set, so an unreadable setting becomes a fresh array and duplicates
  // collapse. Erasing an id that is absent changes nothing.
  IdSet ids = readExcludedTests(settingText);
  if (leaveOut) ids.insert(activityId);
  else ids.erase(activityId);
  Json out = Json::array();
  for (const std::string& id : ids) out.push_back(id);
  return out.dump();
}

}  // namespace tarvolen::heart_rate
