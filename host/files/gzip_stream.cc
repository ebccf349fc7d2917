#include "host/files/gzip_stream.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace tarvolen::host::files {
namespace {

// zlib counts input in 32-bit units: longer input is fed in slices.
constexpr std::size_t kMaxSlice = std::numeric_limits<uInt>::max();

ReadFault broken(std::string text) { return ReadFault{false, std::move(text)}; }

class Inflater {
 public:
  Inflater() = default;
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() {
    if (ready_) inflateEnd(&stream_);
  }
  // 16 + MAX_WBITS: a gzip header and trailer around deflate data.
  bool start() {
    ready_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK;
    return ready_;
  }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

std::expected<std::string, ReadFault> gunzip(std::string_view compressed, std::size_t cap) {
  Inflater inflater;
  if (!inflater.start()) return std::unexpected(broken("the gzip decompressor could not start"));
  z_stream& z = inflater.stream();

  std::string out;
  char buffer[64 * 1024];
  std::size_t consumed = 0;
  std::size_t members = 0;
  // zlib may hold output back when the buffer filled up: it is asked again
  // before more input is given or the end is declared.
  bool outputFull = false;
  for (;;) {
    if (z.avail_in == 0 && !outputFull) {
      if (consumed == compressed.size()) break;
      const std::size_t slice = std::min(kMaxSlice, compressed.size() - consumed);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + consumed));
      z.avail_in = static_cast<uInt>(slice);
      consumed += slice;
    }
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    const int rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = sizeof buffer - z.avail_out;
    // Stops as soon as the output passes the cap, however small the input.
    if (produced > cap - out.size()) return std::unexpected(ReadFault{true, {}});
    out.append(buffer, produced);
    outputFull = z.avail_out == 0;
    if (rc == Z_STREAM_END) {
      ++members;
      if (z.avail_in == 0 && consumed == compressed.size()) return out;
      // Another member may follow (gzip files joined with cat are gzip too).
      if (inflateReset(&z) != Z_OK) return std::unexpected(broken("the gzip decompressor could not restart"));
      outputFull = false;
      continue;
    }
    if (rc == Z_DATA_ERROR) {
      // Bytes after a whole member that are not gzip (padding) are ignored,
      // as gzip itself does.
      if (members > 0 && z.total_out == 0) return out;
      const std::string_view message = z.msg != nullptr ? z.msg : "damaged gzip data";
      return std::unexpected(broken(message == "incorrect header check" ? "not in gzip format" : std::string(message)));
    }
    if (rc == Z_MEM_ERROR) return std::unexpected(broken("out of memory while decompressing"));
    if (rc == Z_NEED_DICT) return std::unexpected(broken("damaged gzip data"));
    if (rc == Z_BUF_ERROR && z.avail_in > 0 && !outputFull) return std::unexpected(broken("damaged gzip data"));
  }
  return std::unexpected(broken("the gzip data ends too early"));
}

}  // namespace tarvolen::host::files
