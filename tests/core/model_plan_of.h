#pragma once
// Tests write plans as they are stored and hand the model the plan as it reads
// them, so a test can change a stored field and read the plan again.
#include <gtest/gtest.h>

#include "core/model/model_plan.h"

namespace tarvolen::test_support {

inline model::ModelPlan modelOf(const records::Plan& plan) {
  auto read = model::modelPlan(plan);
  EXPECT_TRUE(read) << (read ? "" : read.error());
  return read ? *read : model::ModelPlan{};
}

}  // namespace tarvolen::test_support
