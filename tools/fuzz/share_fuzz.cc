// libFuzzer target: a share file's text through both readers. A plan file
// that reads must write back to text that reads as the same file, and must
// apply to a small plan as one change that undoes to it; a progress file that
// reads must write back the same way and give its report.
#include <cstdint>
#include <string_view>

#include "core/model/history/local_apply.h"
#include "core/records/plan_json.h"
#include "core/share/plan_file_accept.h"
#include "core/share/progress_file.h"
#include "core/share/progress_report.h"

namespace {

using namespace tarvolen;

// One run block across the first months of 2026, one race and its goal.
model::ModelPlan samplePlan() {
  Json plan = Json::parse(R"({"races": [{"id": "r-1", "name": "Half", "date": "2026-03-01", "lane": "run",
    "distanceM": 21097.5, "priority": "A"}], "goals": [{"kind": "race", "id": "g-1", "label": "1:45",
    "raceId": "r-1", "targetTimeS": 6300}], "blocks": [{"id": "b-1", "lane": "run", "kind": "base", "name": "Base",
    "startWeek": "2026-01-05", "weeks": 12, "startKm": 30, "peakKm": 50, "cutbackEvery": 4, "cutbackFactor": 0.8,
    "overrides": {}}], "commute": {"kmPerWeek": 0, "exceptions": {}}})");
  return *model::modelPlan(*records::planFromJson(plan));
}

void checkPlanFile(const share::PlanFile& file) {
  std::string text = share::planFileText(file);
  auto again = share::readPlanFile(text);
  if (!again || share::planFileText(*again) != text) __builtin_trap();
  static const model::ModelPlan plan = samplePlan();
  share::NewIds ids(1767787200000, 0.5);
  auto accepted = share::acceptPlanFile(plan, file, ids);
  if (!accepted) return;  // records the store would refuse
  records::Plan before;
  for (const auto& b : plan.blocks) before.blocks.push_back(b);
  for (const auto& r : plan.races) before.races.push_back(r);
  before.goals = plan.goals;
  auto done = history::applyLocally(history::LocalData{before, {}, {}}, accepted->change);
  if (!done) __builtin_trap();
  auto undone = history::applyLocally(*done, history::inverse(accepted->change));
  if (!undone || undone->plan.blocks.size() != before.blocks.size() || undone->plan.races.size() != before.races.size())
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto plan = share::readPlanFile(text)) checkPlanFile(*plan);
  if (auto progress = share::readProgressFile(text)) {
    std::string written = share::progressFileText(*progress);
    auto again = share::readProgressFile(written);
    if (!again || share::progressFileText(*again) != written) __builtin_trap();
    (void)share::toJson(share::progressReport(*progress));
  }
  return 0;
}
