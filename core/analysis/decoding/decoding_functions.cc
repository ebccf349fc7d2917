#include "core/analysis/decoding/decoding_functions.h"

#include "core/analysis/decoding/base64_bytes.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/decoding/file_summary.h"
#include "core/analysis/decoding/sport_type.h"
#include "core/records/field_reader.h"

namespace tarvolen::core {

namespace {

using records::FieldReader;

// A UTC offset beyond this is no time zone.
constexpr double kMaxZoneOffsetS = 18 * 3600;

CallResult decodeActivityFile(const Json& args) {
  FieldReader r(args);
  std::string text = r.text("bytes");
  if (!r.ok()) return std::unexpected(r.error());
  std::optional<std::vector<std::uint8_t>> bytes = decoding::decodeBase64(text);
  if (!bytes) return std::unexpected("bytes must be base64 text");
  auto decoded = decoding::decodeActivityFile(*bytes);
  if (!decoded) return std::unexpected(decoded.error());
  return decoding::toJson(*decoded);
}

CallResult summarizeActivityFile(const Json& args) {
  FieldReader r(args);
  std::optional<decoding::DecodedActivity> activity = r.record("activity", decoding::decodedActivityFromJson);
  double zoneOffsetS = r.optionalNumber("zoneOffsetS").value_or(0);
  if (!r.ok()) return std::unexpected(r.error());
  if (zoneOffsetS != static_cast<double>(static_cast<long long>(zoneOffsetS)) || zoneOffsetS > kMaxZoneOffsetS ||
      zoneOffsetS < -kMaxZoneOffsetS) {
    return std::unexpected("zoneOffsetS must be whole seconds within ±18 hours");
  }
  auto summary = decoding::summarizeActivityFile(*activity, static_cast<long long>(zoneOffsetS));
  if (!summary) return std::unexpected(summary.error());
  return decoding::toJson(*summary);
}

CallResult sportTypeOf(const Json& args) {
  FieldReader r(args);
  std::optional<std::string> sport = r.optionalText("sport");
  if (!r.ok()) return std::unexpected(r.error());
  return Json(decoding::sportTypeOf(sport));
}

CallResult distanceSeries(const Json& args) {
  FieldReader r(args);
  std::vector<decoding::ActivitySample> samples = r.recordList("records", decoding::activitySampleFromJson);
  if (!r.ok()) return std::unexpected(r.error());
  Json out = Json::array();
  for (const decoding::DistancePoint& p : decoding::distanceSeries(samples)) out.push_back(decoding::toJson(p));
  return out;
}

}  // namespace

void registerDecodingFunctions(FunctionTable& table) {
  table.add("decodeActivityFile", decodeActivityFile);
  table.add("summarizeActivityFile", summarizeActivityFile);
  table.add("sportTypeOf", sportTypeOf);
  table.add("distanceSeries", distanceSeries);
}

}  // namespace tarvolen::core
