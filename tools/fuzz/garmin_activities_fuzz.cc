// libFuzzer target: one activity list page through the JSON reader, the
// activity mapping and the row's JSON form.
#include <cstdint>
#include <string_view>

#include "tools/fuzz/garmin_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvolen::fuzz::trapOn(tarvolen::fuzz::checkActivityPage({reinterpret_cast<const char*>(data), size}));
  return 0;
}
