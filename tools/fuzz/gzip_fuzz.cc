// libFuzzer target: bytes through the host's gzip decompressor, with a small
// cap so that streams inflating far are cut off quickly.
#include <cstdint>
#include <string_view>

#include "host/files/gzip_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kFuzzCap = 1u << 20;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto content = tarvolen::host::files::gunzip(bytes, kFuzzCap);
  if (content && content->size() > kFuzzCap) __builtin_trap();
  if (!content && !content.error().tooLarge && content.error().text.empty()) __builtin_trap();
  return 0;
}
