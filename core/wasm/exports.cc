// The wasm boundary: allocate, free, and one call taking UTF-8 JSON.
// A reply is [u32 little-endian length][UTF-8 bytes of {"ok":…} or {"error":…}],
// allocated here and freed by the caller with core_free.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/dispatch/dispatcher.h"

namespace {
// The one dispatcher of this module instance (the page's workspace lives behind it).
const tarvolen::core::Dispatcher& dispatcher() {
  static const tarvolen::core::Dispatcher instance;
  return instance;
}
}  // namespace

extern "C" {

__attribute__((export_name("core_alloc"))) void* core_alloc(std::uint32_t size) {
  return std::malloc(size == 0 ? 1 : size);
}

__attribute__((export_name("core_free"))) void core_free(void* p) { std::free(p); }

__attribute__((export_name("core_call"))) std::uint8_t* core_call(const char* name, std::uint32_t nameLen,
                                                                   const char* args, std::uint32_t argsLen) {
  std::string reply = dispatcher().callText(std::string_view(name, nameLen), std::string_view(args, argsLen));
  auto n = static_cast<std::uint32_t>(reply.size());
  auto* out = static_cast<std::uint8_t*>(std::malloc(4 + reply.size()));
  if (out == nullptr) return nullptr;
  std::memcpy(out, &n, 4);  // wasm32 is little-endian
  std::memcpy(out + 4, reply.data(), reply.size());
  return out;
}
}
