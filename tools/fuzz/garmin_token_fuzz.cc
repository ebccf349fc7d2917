// libFuzzer target: the key exchange's answer through the token reader.
#include <cstdint>
#include <string_view>

#include "tools/fuzz/garmin_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvolen::fuzz::trapOn(tarvolen::fuzz::checkTokenAnswer({reinterpret_cast<const char*>(data), size}));
  return 0;
}
