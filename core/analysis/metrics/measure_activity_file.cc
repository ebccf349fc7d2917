/*
 * Decodes an activity file once and summarizes it. Activity metrics are added only when its sport
 * type falls in the running group. A decode failure is returned as it is, while a missing summary
 * is kept inside the result with its reason.
 */
#include "core/analysis/metrics/measure_activity_file.h"

#include <utility>

#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/sport_type.h"
#include "core/analysis/load/activity.h"

namespace tarvolen::metrics {

bool measuredSportType(const std::string& sportType) { return load::sportGroupOf(sportType) == load::SportGroup::Run; }

std::expected<FileMeasurement, std::string> measureActivityFile(std::span<const std::uint8_t> bytes,
                                                                long long zoneOffsetS) {
  auto decoded = decoding::decodeActivityFile(bytes);
  if (!decoded) return std::unexpected(decoded.error());
  // Moving the messages out first does no harm, because computeActivityMetrics reads only the
  // records.
  FileMeasurement out{.summary = decoding::summarizeActivityFile(*decoded, zoneOffsetS),
                      .sportType = decoding::sportTypeOf(decoded->sport),
                      .metrics = std::nullopt,
                      .records = decoded->records.size(),
                      .messages = std::move(decoded->messages)};
  if (measuredSportType(out.sportType)) out.metrics = computeActivityMetrics(*decoded);
  return out;
}

}  // namespace tarvolen::metrics
