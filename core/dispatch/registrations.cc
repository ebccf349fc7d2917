/*
 * Fills one function table by calling each subsystem's register function in a fixed sequence. For
 * names added through add or addText, the table keeps the first handler and records later
 * duplicates as faults, so this sequence decides which subsystem keeps a clashing name. The
 * caller's held-activity lookup is handed only to the planned-versus-done functions.
 */
#include "core/dispatch/registrations.h"

#include <utility>

#include "core/analysis/decoding/decoding_functions.h"
#include "core/analysis/fitness/fitness_functions.h"
#include "core/analysis/heart_rate/heart_rate_functions.h"
#include "core/analysis/load/load_functions.h"
#include "core/analysis/marathon_estimate/marathon_estimate_functions.h"
#include "core/analysis/metrics/metrics_functions.h"
#include "core/analysis/planned_vs_done/planned_vs_done_functions.h"
#include "core/analysis/readiness/readiness_functions.h"
#include "core/analysis/training_profile/training_profile_functions.h"
#include "core/calendar/calendar_functions.h"
#include "core/checks/check_functions.h"
#include "core/importing/importing_functions.h"
#include "core/methods/method_functions.h"
#include "core/model/blocks/block_functions.h"
#include "core/model/edits/edit_functions.h"
#include "core/model/history/history_functions.h"
#include "core/model/library/library_functions.h"
#include "core/model/plan_model_functions.h"
#include "core/model/weeks/week_functions.h"
#include "core/model/workouts/workout_functions.h"
#include "core/settings/settings_card_functions.h"
#include "core/settings/release_notes_functions.h"
#include "core/share/share_functions.h"
#include "core/shell/shell_functions.h"

namespace tarvolen::core {

// A clash between subsystems is not reported by this function; the caller sees it afterwards as an
// entry in table.faults(), one per rejected registration, in this order.
void registerAllFunctions(FunctionTable& table, decoding::HeldActivityLookup heldActivities) {
  registerCalendarFunctions(table);
  registerPlanModelFunctions(table);
  registerWorkoutFunctions(table);
  registerBlockFunctions(table);
  registerLoadFunctions(table);
  registerDecodingFunctions(table);
  registerMetricsFunctions(table);
  registerFitnessFunctions(table);
  registerHeartRateFunctions(table);
  registerMarathonEstimateFunctions(table);
  registerReadinessFunctions(table);
  registerTrainingProfileFunctions(table);
  // The lookup is moved in here, so no registration after this line may use heldActivities.
  registerPlannedVsDoneFunctions(table, std::move(heldActivities));
  registerImportingFunctions(table);
  registerWeekFunctions(table);
  registerEditFunctions(table);
  registerHistoryFunctions(table);
  registerShellFunctions(table);
  registerCheckFunctions(table);
  registerLibraryFunctions(table);
  registerShareFunctions(table);
  registerSettingsCardFunctions(table);
  registerReleaseNotesFunctions(table);
  registerMethodFunctions(table);
}

}  // namespace tarvolen::core
