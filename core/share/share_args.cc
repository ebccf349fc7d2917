/*
 * Reads the shared arguments for new ids and for a plan file. It refuses a random outside 0 to
 * below 1, and a file that is not an object before the plan reader sees it.
 */
#include "core/share/share_args.h"

#include "core/args/args.h"

namespace tarvolen::share {

std::expected<NewIds, std::string> newIdsArg(const Json& args) {
  auto now = arg::u64(args, "nowMs");
  if (!now) return std::unexpected(now.error());
  auto random = arg::number(args, "random");
  if (!random || *random < 0 || *random >= 1) return std::unexpected("random must be a number from 0 to below 1");
  return NewIds(*now, *random);
}

std::expected<PlanFile, std::string> planFileArg(const Json& args) {
  const Json& file = arg::valueOf(args, "file");
  if (!file.is_object()) return std::unexpected("file must be a plan file object");
  return readPlanFileJson(file);
}

}  // namespace tarvolen::share
