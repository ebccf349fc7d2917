/*
 * Fills in the SessionDay facts once from the options and provides its pace and cap helpers.
 */
#include "core/model/workouts/session_day.h"

#include "core/model/workouts/formats.h"
#include "core/model/workouts/quality_caps.h"

namespace tarvolen::model {

namespace {
Stage stageOf(const SessionOptions& o) {
  if (o.stage) return *o.stage;
  if (o.focus && o.focus->stage) return *o.focus->stage;
  // Without any stage given, build blocks count as specific and every other block as general.
  return o.blockKind == BlockKind::Build ? Stage::Specific : Stage::General;
}
}  // namespace

SessionDay::SessionDay(SessionKind k, const SessionOptions& options)
    : kind(k),
      o(options),
      dayKm(options.dayKm),
      p(options.progress),
      lighter(options.cutback),
      level(effectiveLevel(options)),
      distance(options.focus ? options.focus->distance : DistanceClass::Marathon),
      stage(stageOf(options)) {
  // Paces exist only with a VDOT; supplied paces then take precedence over those derived from it.
  if (options.vdot) paces = options.paces ? *options.paces : zonePaces(*options.vdot);
}

std::expected<const ZonePaces*, std::string> SessionDay::needPaces() const {
  if (paces) return &*paces;
  return std::unexpected(missingPacesError());
}

std::string SessionDay::missingPacesError() const {
  return "buildSession: '" + std::string(sessionKindKey(kind)) + "' needs a VDOT";
}

double SessionDay::capMetres(Zone zone, double dayFactor) const {
  // Example: no week km and a 10 km day with the default factor 6 count as a 60 km week, so T is
  // capped at 6,000 m.
  double w = o.weekKm ? *o.weekKm : dayKm * dayFactor;
  return qualityCapMetres(zone, w, pacesOrNull());
}

}  // namespace tarvolen::model
