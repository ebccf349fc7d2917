#pragma once
// The kinds of planned session (`type`), their display names, and which of
// them count as quality and which are runs built from steps.
#include <optional>
#include <string_view>

namespace tarvolen::model {

enum class SessionKind {
  Easy,
  Recovery,
  Strides,
  Long,
  MediumLong,
  Intervals,
  Threshold,
  MarathonPace,
  HalfMarathonPace,
  Repetitions,
  Hills,
  HillSprints,
  Fartlek,
  Progression,
  Test,
  Race,
  Gym,
  Ride,
  Commute,
};

// The key as written in JSON: "easy", "mediumLong", "halfMarathonPace", ….
std::string_view sessionKindKey(SessionKind kind);
// The display name: "Easy", "Long run", "Hill repeats", "Easy + hill sprints", ….
std::string_view sessionKindName(SessionKind kind);
std::optional<SessionKind> parseSessionKind(std::string_view key);

// Kinds the checks count as key sessions (intervals … race).
bool isQualityKind(SessionKind kind);
// Run kinds whose workout is built from steps: every run kind except `race`.
bool isBuildableRunKind(SessionKind kind);

}  // namespace tarvolen::model
