// libFuzzer target: bytes as a ZIP archive through the host's one ZIP reader:
// every entry listed, its name judged as the import judges it, and read with
// a small cap so that entries inflating far are cut off quickly.
#include <cstdint>
#include <string_view>

#include "host/files/zip_archive.h"
#include "host/imports/activity_file_name.h"
#include "host/imports/import_file_reader.h"

namespace {
constexpr std::size_t kFuzzCap = 1u << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvolen::host;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (auto check : {files::ZipCheck::Strict, files::ZipCheck::CentralDirectory}) {
    auto archive = files::ZipArchive::openBytes(bytes, check);
    if (!archive) continue;
    for (std::size_t i = 0; i < archive->entryCount() && i < 64; ++i) {
      const auto name = archive->entryName(i);
      if (name) {
        (void)imports::isActivityFileName(*name);
        (void)imports::escapesArchive(*name);
        // Looking an entry up by its own name finds an entry of that name.
        const auto found = archive->find(*name);
        if (!found || archive->entryName(*found) != name) __builtin_trap();
      }
      auto content = archive->read(i, kFuzzCap);
      if (content && content->size() > kFuzzCap) __builtin_trap();
    }
  }
  return 0;
}
