#pragma once
// Decompressing a gzip file held in memory, with the read cap enforced while
// inflating.
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "host/files/capped_read.h"

namespace tarvolen::host::files {

// The decompressed content of `compressed`: one gzip member or several
// written one after another. Output going past `cap` is a fault with tooLarge
// set; a damaged or cut-off stream fails with a short text ("not in gzip
// format", "the gzip data ends too early", zlib's message).
std::expected<std::string, ReadFault> gunzip(std::string_view compressed, std::size_t cap = kReadCap);

}  // namespace tarvolen::host::files
