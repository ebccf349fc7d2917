#pragma once
// Shared by the session builders: what one session is built from, the facts
// derived once from its options, and the builders' result.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/workout.h"
#include "core/model/workouts/session_kinds.h"
#include "core/model/workouts/session_options.h"
#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

struct BuiltSession {
  std::string title;
  Workout workout;
  std::optional<std::string> note;
};

using SessionResult = std::expected<BuiltSession, std::string>;
// A builder that may pass the session on to the next rule gives none.
using MaybeSession = std::expected<std::optional<BuiltSession>, std::string>;

struct SessionDay {
  SessionDay(SessionKind kind, const SessionOptions& options);

  SessionKind kind;
  const SessionOptions& o;
  double dayKm;
  double p;     // progress
  bool lighter;
  int level;    // 1–5, 3 when unknown
  DistanceClass distance;  // the focus distance; marathon without a focus
  Stage stage;  // the options' stage, else the focus's, else specific for a build block
  std::optional<ZonePaces> paces;

  std::string_view name() const { return sessionKindName(kind); }
  const ZonePaces* pacesOrNull() const { return paces ? &*paces : nullptr; }
  // The paces, or the error for a session that cannot be built without a VDOT.
  std::expected<const ZonePaces*, std::string> needPaces() const;
  std::string missingPacesError() const;

  // The cap on the session's work in `zone`, in metres (+infinity for none).
  // The week's km when supplied, else the day's km × `dayFactor` (6 for most
  // sessions, 3 for long-run finishes and blocks).
  double capMetres(Zone zone, double dayFactor = 6) const;

  bool focusIs(DistanceClass d) const { return o.focus && o.focus->distance == d; }
  bool oddWeek() const { return o.weekIndex % 2 != 0; }
};

}  // namespace tarvolen::model
