/*
 * Finds the first key run from today on in the given weeks' sessions. A key run is one of the
 * listed kinds, or a long run of at least 16 km.
 */
#include "core/workspace/next_key_session.h"

#include <algorithm>

namespace tarvolen::workspace {

namespace {

using model::SessionKind;

constexpr double kKeyLongRunKm = 16;
constexpr SessionKind kKeyKinds[] = {SessionKind::Intervals,   SessionKind::Threshold,   SessionKind::MarathonPace,
                                     SessionKind::HalfMarathonPace, SessionKind::Repetitions, SessionKind::Hills,
                                     SessionKind::Fartlek,     SessionKind::Progression, SessionKind::Test,
                                     SessionKind::Race};

bool isKey(const model::PlannedSession& s) {
  if (s.sport != model::Sport::Run) return false;
  // A long run is key only from 16 km on: 15.9 km is not, 16 km is.
  if (s.type == SessionKind::Long) return s.km >= kKeyLongRunKm;
  return std::find(std::begin(kKeyKinds), std::end(kKeyKinds), s.type) != std::end(kKeyKinds);
}

}  // namespace

std::optional<model::PlannedSession> nextKeySession(const std::vector<const std::vector<model::PlannedSession>*>& weeks,
                                                    calendar::Day today) {
  std::string from = calendar::toIso(today);
  for (const std::vector<model::PlannedSession>* week : weeks) {
    for (const model::PlannedSession& s : *week) {
      // Dates are compared as texts, which orders them by day for dates in the same ISO form. The
      // first match in list order is returned, not the earliest date across the weeks.
      if (s.date >= from && isKey(s)) return s;
    }
  }
  return std::nullopt;
}

}  // namespace tarvolen::workspace
