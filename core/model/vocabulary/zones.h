#pragma once
// Training zones live with the workout catalog; this header is the vocabulary's
// name for them.
#include "core/model/workouts/zones.h"  // IWYU pragma: export
