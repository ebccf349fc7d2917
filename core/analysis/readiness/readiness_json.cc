/*
 * Converts readiness results to JSON, writing absent optionals as null, and parses a numeric
 * series from call arguments. The overloads nest: the health summary reuses the SignalStat form
 * for each signal and extends the HRV one with its status and bounds.
 */
#include "core/analysis/readiness/readiness_json.h"

#include <cmath>

#include "core/args/args.h"
#include "core/records/field_writer.h"

namespace tarvolen::readiness {

using records::nullable;

Json toJson(const SignalStat& s) {
  return {{"recent", nullable(s.recent)}, {"baseline", nullable(s.baseline)}, {"delta", nullable(s.delta)}};
}

Json toJson(const HealthSummary& s) {
  // The HRV object is a single flat object: the night SignalStat's three keys plus status, low,
  // high and lastNight.
  Json hrv = toJson(s.hrv.night);
  hrv["status"] = nullable(s.hrv.status);
  hrv["low"] = nullable(s.hrv.low);
  hrv["high"] = nullable(s.hrv.high);
  hrv["lastNight"] = nullable(s.hrv.lastNight);
  return {{"restingHr", toJson(s.restingHr)},
          {"hrv", std::move(hrv)},
          {"sleepH", toJson(s.sleepH)},
          {"sleepScore", toJson(s.sleepScore)},
          {"bodyBattery", toJson(s.bodyBattery)},
          {"notes", s.notes}};
}

Json toJson(const std::vector<Band>& band) {
  Json out = Json::array();
  // One object is written per entry, even when both bounds are empty, so the array stays
  // index-aligned with the series.
  for (const Band& b : band) out.push_back({{"lower", nullable(b.lower)}, {"upper", nullable(b.upper)}});
  return out;
}

Json toJson(const Series& series) {
  Json out = Json::array();
  for (const std::optional<double>& v : series) out.push_back(nullable(v));
  return out;
}

std::expected<Series, std::string> seriesFromJson(const Json& args, std::string_view key) {
  const Json& list = arg::valueOf(args, key);
  // The same message covers a missing key, a value that is not a list and any bad element.
  std::string fault = std::string(key) + " must be a list of numbers or nulls";
  if (!list.is_array()) return std::unexpected(fault);
  Series out;
  out.reserve(list.size());
  for (const Json& v : list) {
    // A null keeps its slot as an empty entry. A non-finite number such as NaN or infinity, or any
    // other JSON type, rejects the whole list.
    if (v.is_null()) out.emplace_back();
    else if (v.is_number() && std::isfinite(v.get<double>())) out.emplace_back(v.get<double>());
    else return std::unexpected(fault);
  }
  return out;
}

}  // namespace tarvolen::readiness
