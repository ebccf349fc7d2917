#pragma once
// The preview of an opened plan file against the held plan, its checks now and
// after fed with what the workspace holds, as the Checks panel's are.
#include <expected>
#include <string>

#include "core/share/plan_file_preview.h"
#include "core/workspace/workspace.h"

namespace tarvolen::workspace {

// The plan now is checked with the inputs of the held plan, the plan after
// accepting with those of that plan (its planned long runs are those of the
// file's weeks); both keep the held test weeks and VDOT. Nothing held changes.
std::expected<share::PlanFilePreview, std::string> planFilePreview(Workspace& ws, const share::PlanFile& file,
                                                                   share::NewIds& ids);

}  // namespace tarvolen::workspace
