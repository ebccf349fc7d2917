// libFuzzer target: GPX text through the GPX scanner and what follows it.
#include <cstdint>
#include <string_view>

#include "core/analysis/decoding/text_decode.h"
#include "tools/fuzz/fuzz_downstream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tarvolen::fuzz::useDecoded(tarvolen::decoding::decodeGpx(text));
  return 0;
}
