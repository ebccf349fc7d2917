/*
 * Builds one edited week. Variant choices are read from the record first because they shape
 * generation, and a null record generates with none. The generated week then gets the record's
 * other edits, and any failure along the way becomes the error.
 */
#include "core/model/edits/planned_week.h"

#include "core/model/edits/apply_week_edits.h"

namespace tarvolen::edits {

std::expected<std::vector<model::PlannedSession>, std::string> plannedWeek(calendar::Day date, const WeekEdits* edits,
                                                                           const WeekModel& model) {
  model::SessionChoices choices;
  if (edits) {
    auto read = sessionChoicesOf(*edits);
    if (!read) return std::unexpected(read.error());
    choices = std::move(*read);
  }
  auto generated = model.generateWeek(date, choices);
  if (!generated) return std::unexpected(generated.error());
  return applyWeekEdits(std::move(*generated), edits, model);
}

}  // namespace tarvolen::edits
