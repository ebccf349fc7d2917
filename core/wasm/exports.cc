// The wasm boundary: allocate, free, one call taking UTF-8 JSON, and one
// taking a file's raw bytes beside it.
// A reply is [u32 little-endian length][UTF-8 bytes of {"ok":…} or {"error":…}],
// allocated here and freed by the caller with core_free.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "core/dispatch/dispatcher.h"

namespace {
// The one dispatcher of this module instance (the page's workspace lives behind it).
const tarvolen::core::Dispatcher& dispatcher() {
  static const tarvolen::core::Dispatcher instance;
  return instance;
}

// A reply as the caller reads it: [u32 length][bytes], freed with core_free.
std::uint8_t* replyBuffer(const std::string& reply) {
  auto n = static_cast<std::uint32_t>(reply.size());
  auto* out = static_cast<std::uint8_t*>(std::malloc(4 + reply.size()));
  if (out == nullptr) return nullptr;
  std::memcpy(out, &n, 4);  // wasm32 is little-endian
  std::memcpy(out + 4, reply.data(), reply.size());
  return out;
}
}  // namespace

extern "C" {

__attribute__((export_name("core_alloc"))) void* core_alloc(std::uint32_t size) {
  return std::malloc(size == 0 ? 1 : size);
}

__attribute__((export_name("core_free"))) void core_free(void* p) { std::free(p); }

__attribute__((export_name("core_call"))) std::uint8_t* core_call(const char* name, std::uint32_t nameLen,
                                                                   const char* args, std::uint32_t argsLen) {
  return replyBuffer(dispatcher().callText(std::string_view(name, nameLen), std::string_view(args, argsLen)));
}

// A function of a file's bytes with the bytes as the caller wrote them into
// memory (core_alloc), not as base64 text inside the arguments.
__attribute__((export_name("core_call_bytes"))) std::uint8_t* core_call_bytes(const char* name, std::uint32_t nameLen,
                                                                               const char* args, std::uint32_t argsLen,
                                                                               const std::uint8_t* bytes,
                                                                               std::uint32_t bytesLen) {
  return replyBuffer(dispatcher().callBytes(std::string_view(name, nameLen), std::string_view(args, argsLen),
                                            std::span<const std::uint8_t>(bytes, bytesLen)));
}
}
