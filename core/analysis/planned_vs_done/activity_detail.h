#pragma once
// Everything the activity detail card computes: its head, tiles, the planned
// vs done table and notes, steps against laps, the file messages, the run
// chart's trace and scales, time per pace zone, and km splits or laps.
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/decoding/decoded_activity.h"
#include "core/analysis/decoding/distance_series.h"
#include "core/analysis/load/activity.h"
#include "core/json.h"
#include "core/model/planned_session.h"

namespace tarvolen::planned_vs_done {

struct ActivityDetailInput {
  const load::Activity* activity = nullptr;  // required
  const model::PlannedSession* session = nullptr;  // the matched planned session, if any
  double vdot = 0;  // positive
  bool hasFile = false;  // the activity has a stored file
  const decoding::DecodedActivity* file = nullptr;  // the decoded file, once read
  std::optional<std::string> fileError;  // why the file could not be read
  // The file's distance series when already built (a held file); built from
  // the file's samples otherwise.
  const std::vector<decoding::DistancePoint>* series = nullptr;
};

// The card as data (keys in docs/core-functions.md).
Json activityDetail(const ActivityDetailInput& input);
// The same card as JSON text, written without building the run chart's
// thousand points as a JSON tree.
std::string activityDetailText(const ActivityDetailInput& input);

// A distance as the card shows it: km with one decimal from 1000 m ("12.3 km"),
// else metres rounded to 10 ("850 m").
std::string distanceText(double metres);

}  // namespace tarvolen::planned_vs_done
