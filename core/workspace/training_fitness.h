#pragma once
// The fitness the training context sets every pace from: the newest of the
// reference result of the settings, the fitness tests and the run races with a
// result, dated today or earlier.
//
// This is the one place the workspace asks for the athlete's fitness; the
// fuller estimate of current fitness replaces its body when it arrives, and
// nothing else in the workspace has to change.
#include <string>
#include <vector>

#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/records/fitness_test.h"
#include "core/shell/startup_settings.h"

namespace tarvolen::workspace {

struct TrainingFitness {
  double vdot = 0;      // may be a VDOT no week can be built with (see usableVdot)
  std::string date;     // of the result it comes from
  std::string source;   // "reference", "test" or "race"
  std::string label;    // e.g. "5K reference result", "30′ test: 7.67 km"
};

// Reference result: `ref_distance` ("5K" 5000 m, "10K", "Half", "Marathon";
// 5000 m when missing or unknown), `ref_time_s` seconds and `ref_date` (else
// "2000-01-01"); without `ref_time_s` the starting estimate, a 25:00 5K.
// Points sort by date, and on one date the reference before tests before races;
// the last dated today or earlier is current, else the reference.
TrainingFitness trainingFitness(const shell::Settings& settings, const std::vector<records::FitnessTest>& tests,
                                const std::vector<model::ModelRace>& races, calendar::Day today);

// The VDOT the weeks are generated with: the fitness's when it is a number,
// else the starting estimate's, and kept within 20..90.
double usableVdot(double vdot);

}  // namespace tarvolen::workspace
