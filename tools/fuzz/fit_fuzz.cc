// libFuzzer target: FIT bytes through the FIT decoder and what follows it.
#include <cstdint>
#include <span>

#include "core/analysis/decoding/fit_decode.h"
#include "tools/fuzz/fuzz_downstream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto decoded = tarvolen::decoding::decodeFit(std::span<const std::uint8_t>(data, size));
  if (decoded) tarvolen::fuzz::useDecoded(*decoded);
  return 0;
}
