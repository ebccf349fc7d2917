#include "core/model/edits/planned_week.h"

#include "core/model/edits/apply_week_edits.h"

namespace tarvolen::edits {

std::expected<Json, std::string> plannedWeek(const std::string& date, const WeekEdits* edits, const WeekModel& model) {
  Json choices = edits ? weekEditChoices(*edits) : Json::object();
  auto generated = model.generateWeek(date, choices);
  if (!generated) return std::unexpected(generated.error());
  return applyWeekEdits(*generated, edits, model);
}

}  // namespace tarvolen::edits
