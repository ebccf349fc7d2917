/*
 * Re-applies a week's saved edits on top of freshly generated sessions. applyWeekEdits passes the
 * generated sessions, then the record's added sessions, through edited. edited looks up each
 * session's edit by id and then keeps the session, drops it, or passes it to applyEdit. The
 * survivors are sorted into week order, and the week model supplies workout totals and load for
 * every edited session.
 */
#include "core/model/edits/apply_week_edits.h"

#include "core/numbers/rounding.h"

namespace tarvolen::edits {

namespace {

using model::PlannedSession;

// The session with its edit applied, none when the edit deletes it.
std::expected<std::optional<PlannedSession>, std::string> edited(PlannedSession session, const WeekEdits& edits,
                                                                  const WeekModel& weekModel) {
  // An error here comes from reading the record; a session with no edit comes back unchanged.
  auto edit = sessionEditOf(edits, session.id);
  if (!edit) return std::unexpected(edit.error());
  if (!*edit) return std::optional<PlannedSession>(std::move(session));
  if ((*edit)->deleted) return std::optional<PlannedSession>();
  auto applied = applyEdit(std::move(session), **edit, weekModel);
  if (!applied) return std::unexpected(applied.error());
  return std::optional<PlannedSession>(std::move(*applied));
}

}  // namespace

std::expected<PlannedSession, std::string> applyEdit(PlannedSession session, const SessionEdit& edit,
                                                     const WeekModel& weekModel) {
  session.edited = true;
  if (edit.date) session.date = *edit.date;
  if (edit.title) session.title = *edit.title;
  if (edit.workout) {
    auto totals = weekModel.workoutTotals(*edit.workout);
    if (!totals) return std::unexpected(totals.error());
    session.workout = *edit.workout;
    session.km = numbers::roundToStep(totals->distanceM / 1000.0, 0.1);
    session.durationS = static_cast<std::int64_t>(numbers::roundHalfUp(totals->durationS));
  }
  // Explicit km and duration are applied after the workout, so they win over the workout's totals.
  if (edit.km) session.km = *edit.km;
  if (edit.durationS) session.durationS = *edit.durationS;
  auto load = weekModel.sessionLoad(session);
  if (!load) return std::unexpected(load.error());
  session.load = *load;
  return session;
}

std::expected<std::vector<PlannedSession>, std::string> applyWeekEdits(std::vector<PlannedSession> generated,
                                                                       const WeekEdits* edits,
                                                                       const WeekModel& weekModel) {
  // With no record, the generated sessions are returned as given, without being sorted again.
  if (edits == nullptr) return generated;
  auto added = addedSessions(*edits);
  if (!added) return std::unexpected(added.error());
  for (PlannedSession& s : *added) s.added = true;

  std::vector<PlannedSession> out;
  // Added sessions also go through edited, so they can be edited or deleted like generated ones;
  // the sort afterwards sets the final order.
  for (auto* list : {&generated, &*added})
    for (PlannedSession& session : *list) {
      auto shown = edited(std::move(session), *edits, weekModel);
      if (!shown) return std::unexpected(shown.error());
      if (*shown) out.push_back(std::move(**shown));
    }
  model::sortWeek(out);
  return out;
}

}  // namespace tarvolen::edits
