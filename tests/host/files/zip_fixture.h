#pragma once
// Small ZIP archives made in memory for the download tests.
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/temp_dir.h"

namespace tarvolen::host::testing {

// A ZIP archive holding the entries in order (deflated; level 1 is much
// faster for the large entries of the read-cap tests).
inline std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries, int level = 0) {
  TempDir dir;
  const std::string path = (dir / "archive.zip").string();
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  for (const auto& [name, content] : entries) {
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) std::abort();
    if (level != 0 && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                               static_cast<zip_uint32_t>(level)) != 0) {
      std::abort();
    }
  }
  if (zip_close(archive) != 0) std::abort();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A minimal FIT-looking file: a 14-byte header with ".FIT" at bytes 8-11 and a body.
inline std::string fitBytes(const std::string& body) {
  std::string header("\x0e\x20\x00\x00\x00\x00\x00\x00.FIT\x00\x00", 14);
  return header + body;
}

}  // namespace tarvolen::host::testing
