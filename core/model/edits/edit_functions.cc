#include "core/model/edits/edit_functions.h"

namespace tarvolen::core {

void registerEditFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
