#pragma once
// The fitness the training context sets every pace from: the current fitness
// of the fitness estimates (the newest of the settings' reference result, the
// fitness tests and the run races with a result, dated today or earlier). The
// one place the workspace asks for the athlete's fitness.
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

TrainingFitness trainingFitness(const shell::Settings& settings, const std::vector<records::FitnessTest>& tests,
                                const std::vector<model::ModelRace>& races, calendar::Day today);

// The VDOT the weeks are generated with: the fitness's when it is a number,
// else the starting estimate's, and kept within 20..90.
double usableVdot(double vdot);

}  // namespace tarvolen::workspace
