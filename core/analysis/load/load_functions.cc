#include "core/analysis/load/load_functions.h"

namespace tarvolen::core {

void registerLoadFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
