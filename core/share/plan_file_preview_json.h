#pragma once
// The reply of a plan file's preview, the same whether the checks ran with
// inputs given by the caller or with the workspace's.
#include "core/json.h"
#include "core/share/plan_file_preview.h"

namespace tarvolen::share {

// {"title", "from", "exportedAt", "firstWeek", "lastWeek", "rangeText",
// "adds", "removes", "shortens", "now", "after", "handover",
// "handoverLines", "otherLines", "acceptedMessage", "change"}.
Json previewJson(const PlanFilePreview& preview);

}  // namespace tarvolen::share
