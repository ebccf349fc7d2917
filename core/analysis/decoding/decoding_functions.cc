/*
 * Exposes the decoding functions to the dispatcher. Each wrapper reads its arguments with the arg
 * helpers and passes any argument or decoding error on unchanged as the call's error. It then
 * turns the result into JSON: decodeActivityFile gives JSON text, and the others give Json values.
 */
#include "core/analysis/decoding/decoding_functions.h"

#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/decoded_json.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/decoding/file_bytes_arg.h"
#include "core/analysis/decoding/file_summary.h"
#include "core/analysis/decoding/sport_type.h"
#include "core/args/args.h"

namespace tarvolen::core {

namespace {

// The JSON arguments are ignored here; the bytes arrive either raw or already decoded from base64
// by addFileFunction's wrapper.
TextResult decodeActivityFile(const Json&, std::span<const std::uint8_t> bytes) {
  auto decoded = decoding::decodeActivityFile(bytes);
  if (!decoded) return std::unexpected(decoded.error());
  return decoding::decodedActivityText(*decoded);
}

CallResult summarizeActivityFile(const Json& args) {
  auto activity = arg::record(args, "activity", decoding::decodedActivityFromJson);
  if (!activity) return std::unexpected(activity.error());
  // The offset is used only for a file that carries no local offset of its own.
  auto offset = arg::zoneOffset(args, "zoneOffsetS");
  if (!offset) return std::unexpected(offset.error());
  auto summary = decoding::summarizeActivityFile(*activity, *offset);
  if (!summary) return std::unexpected(summary.error());
  return decoding::toJson(*summary);
}

CallResult sportTypeOf(const Json& args) {
  auto sport = arg::optionalText(args, "sport");
  if (!sport) return std::unexpected(sport.error());
  return Json(decoding::sportTypeOf(*sport));
}

CallResult distanceSeries(const Json& args) {
  auto samples = arg::recordList(args, "records", decoding::activitySampleFromJson);
  if (!samples) return std::unexpected(samples.error());
  Json out = Json::array();
  for (const decoding::DistancePoint& p : decoding::distanceSeries(*samples)) out.push_back(decoding::toJson(p));
  return out;
}

}  // namespace

void registerDecodingFunctions(FunctionTable& table) {
  // Only decodeActivityFile takes a file, so only it is registered under both the JSON and the
  // bytes entries.
  decoding::addFileFunction(table, "decodeActivityFile", decodeActivityFile);
  table.add("summarizeActivityFile", summarizeActivityFile);
  table.add("sportTypeOf", sportTypeOf);
  table.add("distanceSeries", distanceSeries);
}

}  // namespace tarvolen::core
