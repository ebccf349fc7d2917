#pragma once
// Session kinds live with the workout catalog; this header is the vocabulary's
// name for them.
#include "core/model/workouts/session_kinds.h"  // IWYU pragma: export
