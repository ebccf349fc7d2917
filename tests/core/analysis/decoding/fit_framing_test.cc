// FIT framing on files built byte by byte: compressed-timestamp headers and
// their rollover, developer fields, big-endian definitions, chained files,
// faults, and the start and local offset rules for unset clocks and
// implausible local times; then the fixtures this decoder reads beyond the
// reference reading, and every truncation of a real file.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/decode_activity_file.h"
#include "core/analysis/decoding/file_summary.h"
#include "tests/core/analysis/decoding/fixture_files.h"

namespace tarvolen::decoding {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `size` bytes of v, least significant first; any higher bytes are cut off without
// a check.
void putLe(Bytes& b, std::uint64_t v, int size) {
  for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Appends the same bytes most significant first, for definitions marked big-endian.
void putBe(Bytes& b, std::uint64_t v, int size) {
  for (int i = size - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One FIT file around the given message bytes: 14-byte header, data, CRC (not checked).
Bytes fitFile(const Bytes& messages, std::uint64_t declaredSize = ~0ull) {
  // The leading 14 is the header length and matches the bytes written before the data: these four,
  // the four-byte size, the four letters and two zero bytes. So the first message always sits at
  // byte 14, the offset the error texts name.
  Bytes b = {14, 0x10, 0x08, 0x08};
  // ~0ull means the real length of the messages; any other value lets a case declare a size that
  // does not match the data.
  putLe(b, declaredSize == ~0ull ? messages.size() : declaredSize, 4);
  for (char c : std::string(".FIT")) b.push_back(static_cast<std::uint8_t>(c));
  b.push_back(0);
  b.push_back(0);
  b.insert(b.end(), messages.begin(), messages.end());
  // The two trailing bytes sit where the CRC goes. They matter in the fault cases, where a
  // declared size past the data makes them read as a message header.
  b.push_back(0);
  b.push_back(0);
  return b;
}

// One field of a definition: its field number, its size in bytes and its base type code, written
// in that order.
struct FieldDef {
  std::uint8_t number, size, baseType;
};

void define(Bytes& b, std::uint8_t local, std::uint16_t global, const std::vector<FieldDef>& fields,
            bool bigEndian = false, std::uint8_t developerBytes = 0) {
  // 0x40 marks a definition and the low bits carry the local type. 0x20 is added only when
  // developer fields follow, so every data message using this definition must carry developerBytes
  // extra bytes.
  b.push_back(static_cast<std::uint8_t>(0x40 | local | (developerBytes ? 0x20 : 0)));
  b.push_back(0);
  // After the reserved zero, a 1 here makes the global number, and the values of every message
  // using this definition, big-endian.
  b.push_back(bigEndian ? 1 : 0);
  if (bigEndian) putBe(b, global, 2);
  else putLe(b, global, 2);
  b.push_back(static_cast<std::uint8_t>(fields.size()));
  for (const FieldDef& f : fields) b.insert(b.end(), {f.number, f.size, f.baseType});
  // A count of one developer field, then its three-byte entry, whose middle byte is the size
  // developerBytes.
  if (developerBytes) b.insert(b.end(), {1, 0, developerBytes, 0});
}

constexpr std::uint32_t kT0 = 1000000030;  // 2021-09-08T01:47:10Z; low five bits 30
constexpr std::uint8_t kUint8 = 0x02, kUint32 = 0x86;

// The two fields besides the time read back as heart rate and distance. Distance is stored in
// hundredths of a metre, so 1000 reads as 10 m and the big-endian 123456 as 1234.56 m.
TEST(FitFraming, CompressedTimestampsDeveloperFieldsAndByteOrder) {
  Bytes m;
  define(m, 0, 20, {{253, 4, kUint32}, {3, 1, kUint8}, {5, 4, kUint32}}, false, 2);
  define(m, 1, 20, {{3, 1, kUint8}, {5, 4, kUint32}});
  define(m, 2, 20, {{253, 4, kUint32}, {5, 4, kUint32}}, true);
  m.push_back(0x00);  // record, local 0
  putLe(m, kT0, 4);
  m.push_back(120);
  putLe(m, 0, 4);
  m.insert(m.end(), {0xAB, 0xCD});  // developer field, skipped
  for (auto [offset, hr] : {std::pair{31, 121}, {2, 122}, {2, 123}}) {
    // A compressed header sets bit 7, puts the local type in bits 5 and 6 and a five-bit time
    // offset in the low bits. Against kT0's low bits of 30, offset 31 adds 1 s. Offset 2 is below
    // 31, so it wraps into the next 32 s and adds 3, reaching 4. The next offset 2 equals the low
    // bits and adds nothing.
    m.push_back(static_cast<std::uint8_t>(0x80 | (1 << 5) | offset));  // compressed header, local 1
    m.push_back(static_cast<std::uint8_t>(hr));
    putLe(m, 1000 * (hr - 120), 4);
  }
  m.push_back(0x02);  // local 2, big-endian
  putBe(m, kT0 + 10, 4);
  putBe(m, 123456, 4);

  auto decoded = decodeActivityFile(fitFile(m));
  ASSERT_TRUE(decoded.has_value()) << decoded.error();
  ASSERT_EQ(decoded->records.size(), 5u);
  EXPECT_EQ(instantText(*decoded->start), "2021-09-08T01:47:10.000Z");
  const long long ts[] = {0, 1, 4, 4, 10};  // offset 31, then 2 rolls over into the next 32 s
  const double distances[] = {0, 10, 20, 30, 1234.56};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(decoded->records[i].t, ts[i]) << i;
    EXPECT_DOUBLE_EQ(decoded->records[i].distanceM.value_or(-1), distances[i]) << i;
  }
  EXPECT_EQ(decoded->records[3].hr, 123);
  // The last record uses local type 2, whose definition has no heart-rate field.
  EXPECT_FALSE(decoded->records[4].hr.has_value());

  // The same file twice, chained: one list of records.
  Bytes one = fitFile(m);
  // Each copy keeps its own 14-byte header and its five records, so the chain yields ten.
  Bytes two = one;
  two.insert(two.end(), one.begin(), one.end());
  auto chained = decodeActivityFile(two);
  ASSERT_TRUE(chained.has_value());
  EXPECT_EQ(chained->records.size(), 10u);
}

TEST(FitFraming, FaultsKeepWhatWasReadOrNameTheFirstError) {
  // Each record is six bytes: a header, a four-byte time and a one-byte heart rate.
  Bytes record;
  define(record, 0, 20, {{253, 4, kUint32}, {3, 1, kUint8}});
  for (int i = 0; i < 3; ++i) {
    record.push_back(0x00);
    putLe(record, kT0 + i, 4);
    record.push_back(static_cast<std::uint8_t>(130 + i));
  }
  struct Case {
    const char* name;
    Bytes file;
    std::size_t records;  // when it decodes
    const char* error;  // when it does not
  };
  // Header 0x05 is a data message of local type 5, which no definition here names.
  Bytes undefined = {0x05, 1, 2, 3};
  Bytes cut = fitFile(record);
  // Dropping four bytes removes the two CRC bytes and two of the last record's six, so two whole
  // records remain.
  cut.resize(cut.size() - 4);  // into the last message
  Bytes garbageAfter = fitFile(record);
  garbageAfter.insert(garbageAfter.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  Bytes undefinedAfter = record;
  undefinedAfter.insert(undefinedAfter.end(), undefined.begin(), undefined.end());
  // Each case either decodes with the records read before its fault or fails with the first
  // error's exact text. In the last case the file is 14 + 6 + 2 = 22 bytes, well short of the
  // declared 14 + 1000, hence the error at byte 22.
  const Case cases[] = {
      {"undefined local type first", fitFile(undefined), 0,
       "unreadable FIT file: the message at byte 14 uses local message type 5, which has no definition"},
      {"undefined local type after records", fitFile(undefinedAfter), 3, nullptr},
      {"cut inside a message", cut, 2, nullptr},
      {"4 GB declared data size", fitFile(record, 0xFFFFFFFF), 3, nullptr},
      {"garbage after the file", garbageAfter, 3, nullptr},
      {"definition cut short", fitFile(Bytes{0x40, 0, 0, 20}), 0,
       "unreadable FIT file: unexpected end of data in the message at byte 14"},
      // With no data the declared size reaches over the CRC, which reads as a message.
      {"declared size past the end, no records", fitFile(Bytes{}, 1000), 0,
       "unreadable FIT file: the message at byte 14 uses local message type 0, which has no definition"},
      {"declared size past the end after a definition", fitFile(Bytes{0x40, 0, 0, 0, 0, 0}, 1000), 0,
       "unreadable FIT file: the file ends at byte 22, before its declared end"},
  };
  for (const Case& c : cases) {
    auto decoded = decodeActivityFile(c.file);
    if (c.error) {
      ASSERT_FALSE(decoded.has_value()) << c.name;
      EXPECT_EQ(decoded.error(), c.error) << c.name;
    } else {
      ASSERT_TRUE(decoded.has_value()) << c.name << ": " << decoded.error();
      EXPECT_EQ(decoded->records.size(), c.records) << c.name;
    }
  }
}

// Records sit at recordTime and 5 s later. A message of global type 34 carries an activity time
// and a local time, and the offset is their difference: 3600 in the first case, −25200 in the
// second.
TEST(FitFraming, UnsetClocksAndImplausibleLocalTimes) {
  struct Case {
    const char* name;
    std::uint32_t recordTime;
    std::uint32_t activityTime;
    std::uint32_t localTime;
    std::optional<long long> offset;
    bool hasStart;
  } cases[] = {
      {"local time an hour ahead", kT0, kT0 + 100, kT0 + 100 + 3600, 3600, true},
      {"local time behind", kT0, kT0 + 100, kT0 + 100 - 25200, -25200, true},
      {"18 hours is still a zone", kT0, kT0, kT0 + 18 * 3600, 18 * 3600, true},
      {"local time 0", kT0, kT0 + 100, 0, std::nullopt, true},
      {"more than 18 hours", kT0, kT0, kT0 + 18 * 3600 + 1, std::nullopt, true},
      {"clock never set", 16'000'000, 16'003'000, 698070063, std::nullopt, false},
  };
  // An offset of exactly 18 h is kept, while one second more is refused, as is a local time of 0.
  // With record times near 16,000,000 the file gets neither start nor offset.
  for (const Case& c : cases) {
    Bytes m;
    define(m, 0, 20, {{253, 4, kUint32}});
    define(m, 1, 34, {{253, 4, kUint32}, {5, 4, kUint32}});
    for (int i = 0; i < 2; ++i) {
      m.push_back(0x00);
      putLe(m, c.recordTime + 5 * i, 4);
    }
    m.push_back(0x01);
    putLe(m, c.activityTime, 4);
    putLe(m, c.localTime, 4);
    auto decoded = decodeActivityFile(fitFile(m));
    ASSERT_TRUE(decoded.has_value()) << c.name;
    EXPECT_EQ(decoded->localOffsetS, c.offset) << c.name;
    EXPECT_EQ(decoded->start.has_value(), c.hasStart) << c.name;
    EXPECT_EQ(decoded->records.back().t, 5) << c.name;  // times still count from the first record
  }
}

TEST(FitFraming, FixturesReadBeyondTheReference) {
  // Compressed-timestamp records on a device whose clock was never set.
  auto compressed = decodeActivityFile(testing::readActivityFixture("fit/compressed-speed-distance.fit"));
  ASSERT_TRUE(compressed.has_value());
  EXPECT_EQ(compressed->records.size(), 755u);
  EXPECT_EQ(compressed->records.back().t, 3880);
  // Distance accumulated from the compressed field ends at the session's total.
  EXPECT_NEAR(compressed->records.back().distanceM.value_or(0), 10248.67, 0.02);
  EXPECT_FALSE(compressed->start.has_value());
  EXPECT_FALSE(compressed->localOffsetS.has_value());
  // Without a start the summary refuses the file, even though its records decode.
  EXPECT_EQ(summarizeActivityFile(*compressed, 0).error(), "the file has no start time");

  auto antfs = decodeActivityFile(testing::readActivityFixture("fit/antfs-dump.63.fit"));
  ASSERT_TRUE(antfs.has_value());
  EXPECT_EQ(antfs->records.size(), 686u);
  EXPECT_FALSE(antfs->start.has_value());
  EXPECT_FALSE(antfs->localOffsetS.has_value());

  // A local time of 0 is no offset of decades.
  auto zwift = decodeActivityFile(testing::readActivityFixture("fit/null_compressed_speed_dist.fit"));
  ASSERT_TRUE(zwift.has_value());
  EXPECT_EQ(zwift->records.size(), 1808u);
  EXPECT_EQ(instantText(*zwift->start), "2017-10-05T00:04:07.000Z");
  EXPECT_FALSE(zwift->localOffsetS.has_value());
  // With a start but no offset of its own, the local start for a zone offset of 0 equals the UTC
  // start.
  EXPECT_EQ(summarizeActivityFile(*zwift, 0)->startLocal, "2017-10-05T00:04:07");
}

// Each prefix of a real file, from empty to whole, must either decode or fail with one of three
// known messages. Decoded record counts must never drop as bytes are added, and the whole file
// gives 21 records.
TEST(FitFraming, EveryTruncationDecodesOrFailsWithItsMessage) {
  const Bytes whole = testing::readActivityFixture("fit/garmin-fenix-5-run.fit");
  ASSERT_EQ(whole.size(), 5597u);
  std::size_t lastRecords = 0;
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    // The span's first(size) passes the first size bytes of the file without copying them.
    auto decoded = decodeActivityFile(std::span(whole).first(size));
    if (decoded) {
      // Only decoded prefixes update the bound, so a failing prefix between two decoding ones does
      // not reset it.
      EXPECT_GE(decoded->records.size(), lastRecords) << size;
      lastRecords = decoded->records.size();
    } else {
      const std::string& e = decoded.error();
      EXPECT_TRUE(e == "not a FIT, GPX or TCX file" || e == "not a FIT file" || e.starts_with("unreadable FIT file: "))
          << size << ": " << e;
    }
  }
  EXPECT_EQ(lastRecords, 21u);
}

}  // namespace
}  // namespace tarvolen::decoding
