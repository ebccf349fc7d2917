#include "core/model/blocks/block_functions.h"

namespace tarvolen::core {

void registerBlockFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
