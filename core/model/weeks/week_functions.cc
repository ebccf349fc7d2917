#include "core/model/weeks/week_functions.h"

namespace tarvolen::core {

void registerWeekFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
