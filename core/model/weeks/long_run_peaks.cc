/*
 * Plans the long runs of a marathon chain as one sequence. marathonChain collects the adjacent
 * non-easy, marathon-focused run blocks around a block. longRunPeaks lays out every week of that
 * chain and gives each a base long run from its layout's long share. It then marks peak weeks at
 * the target, working back from the end, and raises earlier weeks in rounds so each raised week
 * can be reached in steps of at most 9 %. A forward pass clips weeks still too far above their
 * look-back, and only weeks ending clearly above base are returned.
 */
#include "core/model/weeks/long_run_peaks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/model/blocks/cutbacks.h"
#include "core/model/vocabulary/levels.h"
#include "core/model/weeks/week_layout.h"

namespace tarvolen::model {

namespace {

constexpr double kPeakTargetKm = 32;
constexpr double kGrowth = 1.09;       // between steps of the progression
constexpr int kLookBackWeeks = 4;
constexpr int kMinPeakGap = 2;
constexpr int kMaxRounds = 60;
// The peak count per level band, indexed by band minus one, so the lookup below needs bands 1 to
// 5.
constexpr int kPeaksByLevel[] = {2, 3, 3, 4, 4};

// One chain week. base is the layout's long run capped by the level cap, ceiling the most the week
// may carry, and target the peak goal. Peaks never fall in lighter (cutback) weeks, and
// back-filling never raises them.
struct ChainWeek {
  std::string weekStart;
  double base = 0;
  double ceiling = 0;
  double target = 0;
  bool lighter = false;
  bool hasLong = false;
};

}  // namespace

bool inMarathonChain(const ModelBlock& b) {
  if (b.lane != "run" || !b.focus || b.focus->distance != "marathon") return false;
  std::optional<BlockKind> kind = parseBlockKind(b.kind);
  return kind && !isEasyKind(*kind);
}

std::vector<const ModelBlock*> marathonChain(const ModelPlan& plan, const ModelBlock& block) {
  if (!inMarathonChain(block)) return {};
  std::vector<const ModelBlock*> candidates;
  for (const ModelBlock& b : plan.blocks) {
    if (inMarathonChain(b)) candidates.push_back(&b);
  }
  // stable_sort keeps plan order among blocks that start on the same day, so the neighbour checks
  // below give the same chain every time.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ModelBlock* a, const ModelBlock* b) { return a->start < b->start; });
  auto self = std::find_if(candidates.begin(), candidates.end(), [&](const ModelBlock* b) { return b->id == block.id; });
  // A block whose id is not among the plan's chain blocks gives an empty chain.
  if (self == candidates.end()) return {};
  // Two blocks are linked only when the later one starts the day after the earlier one ends; any
  // gap or overlap splits the chain.
  auto follows = [](const ModelBlock* earlier, const ModelBlock* later) {
    return blockStart(*later) == calendar::addDays(blockEnd(*earlier), 1);
  };
  auto first = self;
  while (first != candidates.begin() && follows(*(first - 1), *first)) --first;
  auto last = self;
  while (last + 1 != candidates.end() && follows(*last, *(last + 1))) ++last;
  return std::vector<const ModelBlock*>(first, last + 1);
}

std::map<std::string, double> longRunPeaks(const ModelPlan& plan, const ModelBlock& block) {
  std::map<std::string, double> result;
  std::vector<const ModelBlock*> chain = marathonChain(plan, block);
  if (chain.empty()) return result;

  std::vector<ChainWeek> weeks;
  double highestPeak = 0;
  for (const ModelBlock* link : chain) {
    const ModelBlock& b = *link;
    // The largest peakKm of the chain decides how many peaks the whole chain gets.
    highestPeak = std::max(highestPeak, b.peakKm);
    std::expected<RunBlockFacts, std::string> facts = runBlockFacts(b);
    // If any block's facts fail, for example because of an unknown kind, the whole chain gets no
    // fixed long runs.
    if (!facts) return result;
    double cap = levelInfo(levelBand(DistanceClass::Marathon, b.peakKm)).marathonLongRunCapKm;
    double share = longShareOf(focusAdaptedLayout(b, *facts));
    std::vector<double> kms = blockWeekKm(b);
    for (std::uint32_t i = 0; i < kms.size(); ++i) {
      // Example: a 60 km week with long share 0.3 and cap 32 gets base 18, ceiling min(32, 24) =
      // 24 and target 32. Since its ceiling is below its target, it can never be a peak.
      weeks.push_back({.weekStart = calendar::toIso(calendar::addWeeks(blockStart(b), static_cast<int>(i))),
                       .base = std::min(kms[i] * share, cap),
                       .ceiling = std::min(cap, kms[i] * kMaxLongRunWeekShare),
                       .target = std::min(kPeakTargetKm, cap),
                       .lighter = isCutbackWeek(b, i),
                       .hasLong = share > 0});
    }
  }
  int n = static_cast<int>(weeks.size());
  if (n == 0) return result;
  std::vector<double> value(n);
  for (int i = 0; i < n; ++i) value[i] = weeks[i].base;

  // Peaks: from the end backwards, at least two weeks apart.
  int maxPeaks = kPeaksByLevel[levelBand(DistanceClass::Marathon, highestPeak) - 1];
  std::vector<int> peaks;
  // Week 0 is never picked. Picking runs from the latest week back, and it stops once the level's
  // peak count is reached.
  for (int i = n - 1; i >= 1 && static_cast<int>(peaks.size()) < maxPeaks; --i) {
    const ChainWeek& w = weeks[i];
    if (w.lighter || !w.hasLong || w.ceiling < w.target) continue;
    // Only later peaks exist at this point. With kMinPeakGap 2, two neighbouring weeks can't both
    // peak, but weeks i and i-2 can.
    bool tooClose = std::any_of(peaks.begin(), peaks.end(), [&](int p) { return std::abs(p - i) < kMinPeakGap; });
    if (tooClose) continue;
    peaks.push_back(i);
    value[i] = w.target;
  }

  // Build up to each raised week so that no step grows by more than 9 %.
  for (int round = 0; round < kMaxRounds; ++round) {
    bool changed = false;
    for (int i = n - 1; i >= 1; --i) {
      if (value[i] <= weeks[i].base) continue;
      double wanted = value[i] / kGrowth;
      int from = std::max(0, i - kLookBackWeeks);
      bool reached = false;
      for (int j = from; j < i; ++j) reached = reached || value[j] >= wanted;
      if (reached) continue;
      for (int j = i - 1; j >= from; --j) {
        if (weeks[j].lighter) continue;
        double raised = std::min(wanted, weeks[j].ceiling);
        if (raised > value[j]) {
          value[j] = raised;
          changed = true;
        }
        // Only the nearest non-cutback week is tried, even when it can't rise because its ceiling
        // caps it.
        break;
      }
    }
    if (!changed) break;
  }

  // A raised week is clipped to 1.09 times the highest value in its look-back, floored to a half
  // km, but never below its base. Example: a look-back maximum of 26 gives floor(56.68) / 2 = 28.
  for (int i = 1; i < n; ++i) {
    if (value[i] <= weeks[i].base) continue;
    double before = 0;
    for (int j = std::max(0, i - kLookBackWeeks); j < i; ++j) before = std::max(before, value[j]);
    double limit = std::floor(before * kGrowth * 2) / 2;
    value[i] = std::max(weeks[i].base, std::min(value[i], limit));
  }

  for (int i = 0; i < n; ++i) {
    // Only weeks more than 0.25 km above their base are reported, rounded up to the next half km;
    // 29.36 becomes 29.5.
    if (value[i] > weeks[i].base + 0.25) result[weeks[i].weekStart] = std::ceil(value[i] * 2) / 2;
  }
  return result;
}

}  // namespace tarvolen::model
