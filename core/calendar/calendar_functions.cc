#include "core/calendar/calendar_functions.h"

namespace tarvolen::core {

void registerCalendarFunctions(FunctionTable& table) {
  (void)table;
}

}  // namespace tarvolen::core
