#pragma once
// Making a progress file from the athlete's plan, activities and tests.
#include <expected>
#include <string>
#include <vector>

#include "core/analysis/fitness/reference_result.h"
#include "core/analysis/heart_rate/metrics_cache.h"
#include "core/analysis/load/activity.h"
#include "core/calendar/dates.h"
#include "core/model/model_plan.h"
#include "core/records/fitness_test.h"
#include "core/share/progress_file.h"

namespace tarvolen::share {

struct ProgressRequest {
  std::string athlete;  // as typed, may be empty
  int weeks = 8;        // 4, 8, 12, 16 or 26
  calendar::Day today;  // the sender's local date
  bool activitiesLoaded = true;
  model::ModelPlan plan;
  std::vector<load::Activity> activities;
  heart_rate::MetricsCache metrics;
  std::vector<records::FitnessTest> fitnessTests;
  fitness::Settings settings;  // the reference result and `hr_excluded_tests`
};

struct MadeProgressFile {
  ProgressFile file;
  std::string text;
  std::string fileName;
  std::string message;  // "Saved your progress for {n} weeks. Send the file to your coach."
};

// The N full weeks before the current one, from the activities the load model
// counts: planned km and block from the running lane, runs, km, longest run,
// the intensity mix (each run's heart-rate histogram under the LTHR of its
// day; runs without either count as unknown) and ride km. Tests are the
// fitness tests from the first week to today plus the 30′ efforts found in
// activity files on other dates; fitness is the current estimate. Refuses
// "Your activities are still loading." before the activities are loaded.
std::expected<MadeProgressFile, std::string> makeProgressFile(const ProgressRequest& request);

}  // namespace tarvolen::share
