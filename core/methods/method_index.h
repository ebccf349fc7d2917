#pragma once
// The catalogue's index as JSON, for the Methods view and its panel.
#include "core/json_fwd.h"

namespace tarvolen::methods {

// `{"areas": [{"area", "label"}], "levels": [{"level", "label", "explanation"}],
// "cards": [{"id", "name", "area", "level", "rules", "inputs"}]}`, each list in
// display order.
Json methodIndexJson();

}  // namespace tarvolen::methods
