#pragma once
// The plan model's vocabularies as one JSON document, for the views' lists,
// legends and labels.
#include "core/json.h"

namespace tarvolen::model {

Json vocabularyJson();

}  // namespace tarvolen::model
