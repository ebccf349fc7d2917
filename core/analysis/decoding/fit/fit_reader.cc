// Framing of FIT files: file headers, definition messages, data messages
// (normal and compressed-timestamp headers), developer fields skipped by size,
// and files chained one after another.
#include <array>
#include <string>
#include <vector>

#include "core/analysis/decoding/fit/fit_data_message.h"
#include "core/analysis/decoding/fit/fit_messages.h"

namespace tarvolen::decoding::fit {

namespace {

struct FileHeader {
  std::size_t headerSize = 0;
  std::uint64_t dataSize = 0;
};

struct Definition {
  MessagePlan plan;
  std::size_t fieldBytes = 0;  // regular fields
  std::size_t developerBytes = 0;  // developer fields, skipped
};

std::optional<FileHeader> readHeader(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at >= bytes.size()) return std::nullopt;
  std::size_t size = bytes[at];
  if (size != 12 && size != 14) return std::nullopt;
  if (bytes.size() - at < size + 2) return std::nullopt;
  if (bytes[at + 8] != '.' || bytes[at + 9] != 'F' || bytes[at + 10] != 'I' || bytes[at + 11] != 'T') return std::nullopt;
  std::uint64_t dataSize = std::uint64_t{bytes[at + 4]} | std::uint64_t{bytes[at + 5]} << 8 |
                           std::uint64_t{bytes[at + 6]} << 16 | std::uint64_t{bytes[at + 7]} << 24;
  return FileHeader{.headerSize = size, .dataSize = dataSize};
}

// What a walk over the files does with their data messages and faults.
// Collecting reads every message into the decoded messages.
struct Collector {
  FitMessages& out;
  void take(const DataMessage& message, DecodeState& state) { collectMessage(message, state, out); }
  void fault(std::string text) { out.errors.push_back(std::move(text)); }
};

// Counting only counts the record messages, so that their vector is
// allocated once, to the size the collecting walk fills.
struct RecordCounter {
  std::size_t records = 0;
  void take(const DataMessage& message, DecodeState&) { records += readsRecords(message.plan) ? 1 : 0; }
  void fault(const std::string&) {}
};

// Reads the data records of one file between `begin` and `end`.
template <class Sink>
class FileReader {
 public:
  FileReader(std::span<const std::uint8_t> bytes, Sink& sink) : bytes_(bytes), sink_(sink) {}

  // False when reading stopped at an error (handed to the sink).
  bool read(std::size_t begin, std::size_t end) {
    std::size_t at = begin;
    while (at < end) {
      std::uint8_t header = bytes_[at];
      std::size_t next = 0;
      if (header & 0x80) {
        next = readData(at, end, (header >> 5) & 0x03, compressedTimestamp(header & 0x1F));
      } else if (header & 0x40) {
        next = readDefinition(at, end, header & 0x0F, (header & 0x20) != 0);
      } else {
        next = readData(at, end, header & 0x0F, std::nullopt);
      }
      if (next == 0) return false;
      at = next;
    }
    return true;
  }

 private:
  // A compressed header holds the low five bits of the time; the rest comes
  // from the last full timestamp, rolling over when the bits wrap.
  std::optional<std::uint32_t> compressedTimestamp(std::uint32_t offset) {
    if (!state_.lastTimestamp) return std::nullopt;
    std::uint32_t last = *state_.lastTimestamp;
    std::uint32_t t = (last & ~std::uint32_t{0x1F}) + offset;
    if (offset < (last & 0x1F)) t += 0x20;
    state_.lastTimestamp = t;
    return t;
  }

  std::size_t fail(std::string text) {
    sink_.fault(std::move(text));
    return 0;
  }

  std::size_t truncated(std::size_t at) {
    return fail("unexpected end of data in the message at byte " + std::to_string(at));
  }

  std::size_t readDefinition(std::size_t at, std::size_t end, std::size_t local, bool developer) {
    std::size_t p = at + 1;
    if (end - p < 5) return truncated(at);
    Definition def;
    const bool bigEndian = bytes_[p + 1] == 1;
    const auto global = bigEndian ? static_cast<std::uint16_t>(bytes_[p + 2] << 8 | bytes_[p + 3])
                                  : static_cast<std::uint16_t>(bytes_[p + 3] << 8 | bytes_[p + 2]);
    std::size_t count = bytes_[p + 4];
    p += 5;
    if (end - p < count * 3) return truncated(at);
    std::array<FieldDefinition, 255> fields;
    for (std::size_t i = 0; i < count; ++i, p += 3) {
      fields[i] = FieldDefinition{.number = bytes_[p], .size = bytes_[p + 1], .baseType = bytes_[p + 2]};
      def.fieldBytes += fields[i].size;
    }
    def.plan = planMessage(global, bigEndian, std::span(fields).first(count));
    if (developer) {
      if (end - p < 1) return truncated(at);
      std::size_t devCount = bytes_[p];
      p += 1;
      if (end - p < devCount * 3) return truncated(at);
      for (std::size_t i = 0; i < devCount; ++i, p += 3) def.developerBytes += bytes_[p + 1];
    }
    definitions_[local] = std::move(def);
    return p;
  }

  std::size_t readData(std::size_t at, std::size_t end, std::size_t local,
                       std::optional<std::uint32_t> headerTimestamp) {
    const std::optional<Definition>& def = definitions_[local];
    if (!def) {
      return fail("the message at byte " + std::to_string(at) + " uses local message type " + std::to_string(local) +
                  ", which has no definition");
    }
    std::size_t p = at + 1;
    if (end - p < def->fieldBytes + def->developerBytes) return truncated(at);
    sink_.take(DataMessage{.plan = def->plan, .body = bytes_.subspan(p, def->fieldBytes), .headerTimestamp = headerTimestamp},
               state_);
    return p + def->fieldBytes + def->developerBytes;
  }

  std::span<const std::uint8_t> bytes_;
  Sink& sink_;
  std::array<std::optional<Definition>, 16> definitions_;
  DecodeState state_;
};

// Walks every file of the stream, one chained after another, until the end
// or the first fault.
template <class Sink>
void walkFiles(std::span<const std::uint8_t> bytes, Sink& sink) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::optional<FileHeader> header = readHeader(bytes, at);
    if (!header) {
      sink.fault("no FIT file header at byte " + std::to_string(at));
      break;
    }
    std::size_t begin = at + header->headerSize;
    // The declared size only bounds the read; the bytes present decide how far it goes.
    std::uint64_t declaredEnd = std::uint64_t{begin} + header->dataSize;
    std::size_t end = declaredEnd < bytes.size() ? static_cast<std::size_t>(declaredEnd) : bytes.size();
    FileReader<Sink> reader(bytes, sink);
    if (!reader.read(begin, end)) break;
    if (declaredEnd > bytes.size()) {
      sink.fault("the file ends at byte " + std::to_string(bytes.size()) + ", before its declared end");
      break;
    }
    at = static_cast<std::size_t>(declaredEnd) + 2;  // past the file CRC
  }
}

}  // namespace

bool isFitFile(std::span<const std::uint8_t> bytes) { return readHeader(bytes, 0).has_value(); }

FitMessages readFitMessages(std::span<const std::uint8_t> bytes) {
  RecordCounter counter;
  walkFiles(bytes, counter);
  FitMessages out;
  out.records.reserve(counter.records);
  Collector collector{out};
  walkFiles(bytes, collector);
  return out;
}

}  // namespace tarvolen::decoding::fit
