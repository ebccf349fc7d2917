// libFuzzer target: a share file's text through both readers. A plan file
// that reads must write back to text that reads as the same file, and each of
// its blocks must cut to any span of its weeks with the same km per week; a
// progress file that reads must write back the same way and give its report.
#include <cstdint>
#include <string_view>

#include "core/model/block_span.h"
#include "core/model/blocks/block_weeks.h"
#include "core/share/block_cut.h"
#include "core/share/plan_file.h"
#include "core/share/progress_file.h"
#include "core/share/progress_report.h"

namespace {

using namespace tarvolen;

void checkPlanFile(const share::PlanFile& file) {
  std::string text = share::planFileText(file);
  auto again = share::readPlanFile(text);
  if (!again || share::planFileText(*again) != text) __builtin_trap();
  for (const model::ModelBlock& block : file.blocks) {
    if (block.weeks < 3) continue;
    // Its middle weeks, as when a plan file is cut around a range.
    auto cut = share::cutBlock(block, calendar::addWeeks(block.start, 1),
                               calendar::addWeeks(block.start, static_cast<int>(block.weeks) - 2));
    if (!cut || cut->weeks != block.weeks - 2) __builtin_trap();
    std::vector<double> whole = model::blockWeekKm(block), kept = model::blockWeekKm(*cut);
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (kept[i] != whole[i + 1]) __builtin_trap();
  }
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
