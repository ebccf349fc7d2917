/*
 * Converts the stored analysis envelope to and from JSON with camelCase keys. The analysis stays
 * opaque text under "json", and "version" must be a JSON integer without a fraction, so 2.0 is
 * rejected.
 */
#include "core/records/activity_metrics.h"

#include "core/json.h"
#include "core/records/field_reader.h"

namespace tarvolen::records {

Json toJson(const ActivityMetricsEnvelope& envelope) {
  Json out = Json::object();
  out["activityId"] = envelope.activityId;
  out["version"] = envelope.version;
  out["json"] = envelope.json;
  return out;
}

std::expected<ActivityMetricsEnvelope, std::string> activityMetricsEnvelopeFromJson(const Json& json) {
  FieldReader r(json);
  ActivityMetricsEnvelope envelope;
  envelope.activityId = r.text("activityId");
  envelope.version = r.integer("version");
  envelope.json = r.text("json");
  return r.finish(std::move(envelope));
}

}  // namespace tarvolen::records
