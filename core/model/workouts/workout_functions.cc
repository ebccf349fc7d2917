#include "core/model/workouts/workout_functions.h"

namespace tarvolen::core {

void registerWorkoutFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
