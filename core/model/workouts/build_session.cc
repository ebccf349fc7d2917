/*
 * Sends a session kind to one family of session builders, trying the more specific families first
 * and falling back to the plain sessions. Kinds that are not run sessions are refused before any
 * SessionDay is built.
 */
#include "core/model/workouts/build_session.h"

#include "core/model/workouts/distance_sessions.h"
#include "core/model/workouts/format_sessions.h"
#include "core/model/workouts/plain_sessions.h"

namespace tarvolen::model {

std::string notARunSessionError(std::string_view type) {
  return "buildSession: '" + std::string(type) + "' is not a run session";
}

SessionResult buildSession(SessionKind kind, const SessionOptions& options) {
  if (!isBuildableRunKind(kind)) return std::unexpected(notARunSessionError(sessionKindKey(kind)));
  SessionDay day(kind, options);

  switch (kind) {
    case SessionKind::Hills:
    case SessionKind::HillSprints:
    case SessionKind::Fartlek:
    case SessionKind::Progression:
      return alwaysFormatSession(day);
    default:
      break;
  }
  // Each family returns an error, a session or none: an error ends the chain, and none falls
  // through to the next family.
  if (options.focus && options.phase) {
    auto s = focusedFormatSession(day);
    if (!s) return std::unexpected(s.error());
    if (*s) return std::move(**s);
  }
  if (options.focus) {
    auto s = distanceSession(day);
    if (!s) return std::unexpected(s.error());
    if (*s) return std::move(**s);
  }
  return plainSession(day);
}

}  // namespace tarvolen::model
