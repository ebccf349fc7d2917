/*
 * Pairs planned run sessions with runs of the same date, greedily by relative distance gap, so
 * that each session and each run is used at most once. It returns activity id to session id.
 */
#include "core/analysis/planned_vs_done/run_matching.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace tarvolen::planned_vs_done {

namespace {

// The pointers refer into the caller's spans, which must outlive the matching.
struct Pair {
  double cost = 0;
  const model::PlannedSession* session = nullptr;
  const load::Activity* activity = nullptr;
};

}  // namespace

std::map<std::string, std::string> matchRunsToPlan(std::span<const model::PlannedSession> sessions,
                                                   std::span<const load::Activity> activities) {
  std::map<std::string, std::vector<const model::PlannedSession*>> plannedByDate;
  for (const model::PlannedSession& s : sessions)
    if (s.sport == model::Sport::Run && s.type != model::SessionKind::Race) plannedByDate[s.date].push_back(&s);

  std::map<std::string, std::string> matched;
  std::set<const model::PlannedSession*> taken;
  for (const auto& [date, planned] : plannedByDate) {
    std::vector<Pair> pairs;
    for (const model::PlannedSession* s : planned)
      for (const load::Activity& a : activities) {
        // An activity's date is the first 10 characters of startLocal, compared as text with the
        // session date.
        if (a.sport != load::SportGroup::Run || std::string_view(a.startLocal).substr(0, 10) != date) continue;
        // For example, a planned 10 km against a run of 9.5 km costs |9.5 − 10| ÷ 10 = 0.05. A
        // planned 0.5 km divides by 1, not 0.5.
        pairs.push_back({std::fabs(a.distanceM / 1000 - s->km) / std::fmax(1, s->km), s, &a});
      }
    // The stable sort keeps tied pairs in insertion order, which is session order and then
    // activity order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.cost < y.cost; });
    for (const Pair& p : pairs) {
      // The first, cheapest pair claims both its session and its run. Later pairs that reuse
      // either are skipped.
      if (taken.contains(p.session) || matched.contains(p.activity->id)) continue;
      taken.insert(p.session);
      matched.emplace(p.activity->id, p.session->id);
    }
  }
  return matched;
}

}  // namespace tarvolen::planned_vs_done
