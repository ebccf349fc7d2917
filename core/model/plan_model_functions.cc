#include "core/model/plan_model_functions.h"

namespace tarvolen::core {

void registerPlanModelFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
