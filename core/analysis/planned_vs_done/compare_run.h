#pragma once
// One run against the session planned for its day: distance, time, time at
// quality pace, load, time per pace zone, rep by rep when the laps line up,
// and the notes that sum it up.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/load/activity.h"
#include "core/analysis/planned_vs_done/lap_steps.h"
#include "core/analysis/planned_vs_done/pace_zones.h"
#include "core/model/planned_session.h"

namespace tarvolen::planned_vs_done {

enum class NoteKind { Good, Info, Warning };
std::string_view noteKindKey(NoteKind kind);  // "good", "info", "warning"

struct Note {
  NoteKind kind = NoteKind::Info;
  std::string text;
};

struct ZoneComparison {
  model::Zone zone = model::Zone::E;
  double plannedS = 0;  // rounded
  double doneS = 0;  // rounded
};

struct RunComparison {
  std::optional<model::Zone> qualityZone;
  struct Planned {
    double km = 0;  // one decimal
    double durationS = 0;  // rounded
    double load = 0;
    double qualityS = 0;  // rounded
  } planned;
  struct Done {
    double km = 0;  // one decimal
    double durationS = 0;  // moving time
    double load = 0;  // rounded
    std::optional<double> qualityS;  // none without a file
  } done;
  std::optional<std::vector<ZoneComparison>> zones;  // none without a file or without a workout
  std::optional<std::vector<StepResult>> steps;
  std::vector<Note> notes;
  // The file's seconds per pace zone, unrounded (none without a file); the
  // detail card's zone table reads them.
  std::optional<PaceZoneSeconds> doneZoneSeconds;
  // The quality row's label in the detail table: "{Zone label} pace or
  // faster", "Marathon pace or faster" without a quality zone.
  std::string qualityRowLabel;
};

// What the comparison reads of a decoded activity file: the distance series
// built from its samples, and its laps.
struct RunFile {
  std::span<const decoding::DistancePoint> series;
  std::span<const decoding::ActivityLap> laps;
};

// `file` is the decoded activity file, when it could be read. `vdot` positive.
RunComparison compareRun(const model::PlannedSession& session, const load::Activity& activity,
                         std::optional<RunFile> file, double vdot);
// The same from the decoded file itself (its distance series built here).
RunComparison compareRun(const model::PlannedSession& session, const load::Activity& activity,
                         const decoding::DecodedActivity* file, double vdot);

}  // namespace tarvolen::planned_vs_done
