/*
 * Reads a WeekContext from JSON with a field reader. The checks on vdot and gymPerWeek run only
 * while there is no earlier fault. The values read are copied into the context before finish,
 * which returns either the context or the first fault.
 */
#include "core/model/weeks/week_context.h"

#include "core/analysis/load/activity_json.h"
#include "core/json.h"
#include "core/model/workouts/vdot.h"
#include "core/records/field_reader.h"

namespace tarvolen::model {

std::expected<WeekContext, std::string> weekContextFromJson(const Json& json) {
  records::FieldReader r(json);
  WeekContext context;
  context.vdot = r.number("vdot");
  std::optional<load::LoadModel> model = r.optionalRecord("model", load::loadModelFromJson);
  std::optional<std::vector<std::string>> tests = r.optionalTextList("testWeeks");
  std::optional<double> gym = r.optionalNumber("gymPerWeek");
  if (r.ok() && !isUsableVdot(context.vdot)) r.fail("invalid field `vdot`: not a usable VDOT");
  // For example, 2.5 or -1 fails, while 1.0 is read as 1.
  if (r.ok() && gym && (*gym < 0 || *gym > 2 || *gym != static_cast<int>(*gym))) {
    r.fail("invalid field `gymPerWeek`: expected 0, 1 or 2");
  }
  if (model) context.model = *model;
  // A week start listed more than once is kept only once in the set.
  if (tests) context.testWeeks.insert(tests->begin(), tests->end());
  if (gym) context.gymPerWeek = static_cast<int>(*gym);
  return r.finish(std::move(context));
}

}  // namespace tarvolen::model
