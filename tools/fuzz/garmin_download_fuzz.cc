// libFuzzer target: an activity-file download (FIT or ZIP) through the FIT
// extraction.
#include <cstdint>
#include <string_view>

#include "tools/fuzz/garmin_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvolen::fuzz::trapOn(tarvolen::fuzz::checkDownload({reinterpret_cast<const char*>(data), size}));
  return 0;
}
