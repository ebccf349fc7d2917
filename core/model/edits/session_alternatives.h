#pragma once
// Variants the user can choose for a key session of a week, with the line that
// says what each one trains.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/edits/week_edits_record.h"
#include "core/model/edits/week_model.h"

namespace tarvolen::edits {

// A run of a kind other than easy, recovery, strides, medium-long or race, and
// not added by the user.
bool isKeySession(const model::PlannedSession& session);

// What a session of this kind (or long-run variant, when given) trains; empty
// for kinds without a line.
std::string benefitLine(const std::string& type, const std::optional<std::string>& longVariant);

struct Alternative {
  model::PlannedSession session;              // as generated with `choice`
  std::optional<model::SessionChoice> choice;  // none for the plan's own session
  std::string benefit;
};

// The plan's session (the week generated without this session's choice, other
// choices kept) followed by every variant whose title differs from all before
// it: long-run variants for a long run, else format 0–6 of the session's own
// kind and then of threshold, intervals, repetitions, marathon pace (only
// without a focus or for a half or marathon focus), progression, fartlek, hills
// and hill sprints. Empty for a test, a race or an id not in the week.
std::expected<std::vector<Alternative>, std::string> sessionAlternatives(calendar::Day date,
                                                                         const WeekEdits* edits,
                                                                         const std::string& sessionId,
                                                                         const WeekModel& model);

}  // namespace tarvolen::edits
