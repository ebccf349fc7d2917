#pragma once
// The activity-file fixtures under tests/fixtures/activity-files, read whole.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvolen::testing {

inline std::string activityFixturePath(const std::string& relative) {
  return std::string(TARVOLEN_CASES_DIR) + "/../../fixtures/activity-files/" + relative;
}

// Empty when the file cannot be read (the test then fails on its content).
inline std::vector<std::uint8_t> readActivityFixture(const std::string& relative) {
  std::ifstream in(activityFixturePath(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readActivityFixtureText(const std::string& relative) {
  std::vector<std::uint8_t> bytes = readActivityFixture(relative);
  return {bytes.begin(), bytes.end()};
}

}  // namespace tarvolen::testing
