// libFuzzer target: a stored metrics record's text read without a JSON tree
// against the same text parsed as JSON and read field by field. Any input
// where the two disagree (one reads it, the other not, or a figure differs in
// a single bit) stops the run.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/heart_rate/metrics_scan.h"
#include "core/json.h"

namespace {

using tarvolen::metrics::ActivityMetrics;

// Compares bit patterns, so 0.0 and -0.0 differ, and two NaNs match only when their bits are
// identical.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two empty values match; an empty value and a filled one never do.
bool sameOptional(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

// Compares every figure of the two records exactly and stops at the first difference.
bool same(const ActivityMetrics& a, const ActivityMetrics& b) {
  if (!sameBits(a.durationS, b.durationS) || !sameBits(a.distanceM, b.distanceM) || a.hrMax5s != b.hrMax5s) return false;
  if (a.hrHist.has_value() != b.hrHist.has_value() || a.best30.has_value() != b.best30.has_value()) return false;
  if (a.hrHist) {
    // The bin arrays must start at the same from and have the same length before their bins are
    // compared one by one.
    if (a.hrHist->from != b.hrHist->from || a.hrHist->s.size() != b.hrHist->s.size()) return false;
    for (std::size_t i = 0; i < a.hrHist->s.size(); ++i)
      if (!sameBits(a.hrHist->s[i], b.hrHist->s[i])) return false;
  }
  // The presence check above guarantees b.best30 is filled whenever a.best30 is.
  if (a.best30 && !(sameBits(a.best30->startS, b.best30->startS) && sameBits(a.best30->distanceM, b.best30->distanceM) &&
                   sameOptional(a.best30->hrLast20, b.best30->hrLast20)))
    return false;
  if (!sameOptional(a.decouplingPct, b.decouplingPct) || !sameOptional(a.fadePct, b.fadePct)) return false;
  // The lengths match before the loops below run, so indexing b with a's indices stays in range.
  if (a.bestDistances.size() != b.bestDistances.size() || a.bestDurations.size() != b.bestDurations.size()) return false;
  for (std::size_t i = 0; i < a.bestDistances.size(); ++i)
    if (!sameBits(a.bestDistances[i].distanceM, b.bestDistances[i].distanceM) ||
        !sameBits(a.bestDistances[i].timeS, b.bestDistances[i].timeS))
      return false;
  for (std::size_t i = 0; i < a.bestDurations.size(); ++i)
    if (!sameBits(a.bestDurations[i].durationS, b.bestDurations[i].durationS) ||
        !sameBits(a.bestDurations[i].distanceM, b.bestDurations[i].distanceM) ||
        !sameOptional(a.bestDurations[i].avgHr, b.bestDurations[i].avgHr))
      return false;
  return true;
}

// Parses without exceptions. A discarded parse or a top level that is not an object counts as
// unreadable, just as a failed field read does.
std::optional<ActivityMetrics> throughTree(std::string_view text) {
  tarvolen::Json parsed = tarvolen::Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  auto read = tarvolen::heart_rate::analysedMetricsFromJson(parsed);
  if (!read) return std::nullopt;
  return *read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<ActivityMetrics> scanned = tarvolen::heart_rate::scanAnalysedMetrics(text);
  std::optional<ActivityMetrics> tree = throughTree(text);
  // Stops the run when exactly one of the two readers accepts the text.
  if (scanned.has_value() != tree.has_value()) std::abort();
  // Both readers succeeded here, so the records must agree bit for bit.
  if (scanned && !same(*scanned, *tree)) std::abort();
  return 0;
}
