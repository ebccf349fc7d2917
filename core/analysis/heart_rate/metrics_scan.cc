#include "core/analysis/heart_rate/metrics_scan.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarvolen::heart_rate {

namespace {

constexpr std::size_t kMaxHistogramBins = 400;  // as analysedMetricsFromJson
constexpr int kMaxBpm = 1000;
// Powers of ten a double holds exactly: a decimal of at most 15 digits divided
// by one of them is the correctly rounded value, as strtod would give.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kFastDigits = 15;

// What one key of an object held (its last occurrence counts, as in a JSON tree).
enum class Seen { Absent, Null, Number, Other };

struct NumberField {
  Seen seen = Seen::Absent;
  double value = 0;
};

// A nested record read into its figures; `ok` false when it is of the wrong
// type or one of its figures is.
struct Histogram {
  Seen seen = Seen::Absent;
  bool ok = true;
  NumberField from;
  Seen listSeen = Seen::Absent;
  bool listOk = true;
  std::vector<double> s;
};

struct Best30Field {
  Seen seen = Seen::Absent;
  bool ok = true;
  NumberField startS, distanceM, hrLast20;
};

// One entry of a best-effort list: its two required figures and, for the best
// durations, the optional mean heart rate.
struct BestItem {
  bool ok = true;
  NumberField first, second, third;
};

struct BestList {
  Seen seen = Seen::Absent;
  bool ok = true;
  std::vector<BestItem> items;
};

// The keys of one kind of best-effort entry; `third` may be null.
struct BestKeys {
  std::string_view first, second;
  const char* third;
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {
    if (s_.starts_with("\xEF\xBB\xBF")) i_ = 3;
  }

  // The text ends at its end or at a NUL character, where a JSON parser stops
  // reading too: a stored record is read the same by both.
  bool atEnd() {
    space();
    return i_ == s_.size() || s_[i_] == '\0';
  }

  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }

  bool take(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }

  char peek() {
    space();
    return i_ < s_.size() ? s_[i_] : '\0';
  }

  // A string (after its opening quote was seen by peek), its unescaped text in
  // `out` when given. False for anything JSON does not allow in a string.
  bool string(std::string* out) {
    ++i_;  // the quote
    while (i_ < s_.size()) {
      unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!escape(out)) return false;
        continue;
      }
      if (c < 0x80) {
        if (out) out->push_back(static_cast<char>(c));
        ++i_;
        continue;
      }
      std::size_t start = i_;
      if (!utf8()) return false;
      if (out) out->append(s_.substr(start, i_ - start));
    }
    return false;
  }

  // A number: its value, or false when the text is no JSON number or its value
  // is not finite.
  bool number(double& value) {
    space();
    std::size_t start = i_;
    bool negative = i_ < s_.size() && s_[i_] == '-';
    if (negative) ++i_;
    if (i_ >= s_.size() || !isDigit(s_[i_])) return false;
    std::uint64_t mantissa = 0;
    int digits = 0;
    if (s_[i_] == '0') {
      ++i_;
    } else {
      while (i_ < s_.size() && isDigit(s_[i_])) {
        if (digits < 19) mantissa = mantissa * 10 + static_cast<unsigned>(s_[i_] - '0');
        ++digits;
        ++i_;
      }
    }
    bool integer = true;
    int fraction = 0;
    if (i_ < s_.size() && s_[i_] == '.') {
      integer = false;
      ++i_;
      if (i_ >= s_.size() || !isDigit(s_[i_])) return false;
      while (i_ < s_.size() && isDigit(s_[i_])) {
        if (digits + fraction < 19) mantissa = mantissa * 10 + static_cast<unsigned>(s_[i_] - '0');
        ++fraction;
        ++i_;
      }
    }
    bool exponent = false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      exponent = true;
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (i_ >= s_.size() || !isDigit(s_[i_])) return false;
      while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
    }
    if (integer && !exponent && digits <= 18) {
      // A JSON tree holds it as a whole number: -0 is 0.
      value = static_cast<double>(negative ? -static_cast<std::int64_t>(mantissa) : static_cast<std::int64_t>(mantissa));
      return true;
    }
    if (!exponent && digits + fraction <= kFastDigits) {
      double v = static_cast<double>(mantissa) / kExactPowers[fraction];
      value = negative ? -v : v;
      return true;
    }
    std::string token(s_.substr(start, i_ - start));
    value = std::strtod(token.c_str(), nullptr);
    return std::isfinite(value);
  }

  // Any value, nested ones included, without recursion.
  bool skipValue() {
    std::vector<char> open;  // the containers we are inside: '{' or '['
    for (;;) {
      char c = peek();
      if (c == '{' || c == '[') {
        ++i_;
        char close = c == '{' ? '}' : ']';
        if (take(close)) {
          if (!afterValue(open)) return false;
          if (open.empty()) return true;
          continue;
        }
        open.push_back(c);
        if (c == '{' && !key(nullptr)) return false;
        continue;
      }
      if (!scalar()) return false;
      if (!afterValue(open)) return false;
      if (open.empty()) return true;
    }
  }

  // `"key":` of an object member, the key in `out` when given.
  bool key(std::string* out) {
    if (peek() != '"' || !string(out)) return false;
    return take(':');
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool hex4(unsigned& code) {
    if (i_ + 4 > s_.size()) return false;
    code = 0;
    for (int k = 0; k < 4; ++k) {
      int h = hex(s_[i_ + static_cast<std::size_t>(k)]);
      if (h < 0) return false;
      code = code * 16 + static_cast<unsigned>(h);
    }
    i_ += 4;
    return true;
  }

  static void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  bool escape(std::string* out) {
    ++i_;  // the backslash
    if (i_ >= s_.size()) return false;
    char c = s_[i_++];
    char plain = 0;
    switch (c) {
      case '"': plain = '"'; break;
      case '\\': plain = '\\'; break;
      case '/': plain = '/'; break;
      case 'b': plain = '\b'; break;
      case 'f': plain = '\f'; break;
      case 'n': plain = '\n'; break;
      case 'r': plain = '\r'; break;
      case 't': plain = '\t'; break;
      case 'u': {
        unsigned code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
          unsigned low = 0;
          if (i_ + 2 > s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') return false;
          i_ += 2;
          if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out) appendUtf8(*out, code);
        return true;
      }
      default: return false;
    }
    if (out) out->push_back(plain);
    return true;
  }

  // One UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
  // nothing above U+10FFFF).
  bool utf8() {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s_[i_ + k]); };
    auto cont = [&](std::size_t k, unsigned lo, unsigned hi) {
      return i_ + k < s_.size() && byte(k) >= lo && byte(k) <= hi;
    };
    unsigned char c = byte(0);
    std::size_t length = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = cont(1, 0x80, 0xBF) ? 2 : 0;
    } else if (c == 0xE0) {
      length = cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
      length = cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    } else if (c == 0xED) {
      length = cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
    } else if (c == 0xF0) {
      length = cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    } else if (c >= 0xF1 && c <= 0xF3) {
      length = cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    } else if (c == 0xF4) {
      length = cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    }
    i_ += length;
    return length > 0;
  }

  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  bool scalar() {
    char c = peek();
    if (c == '"') return string(nullptr);
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    double ignored = 0;
    return number(ignored);
  }

  // After a value inside the open containers: a comma and the next member, or
  // the containers' closes.
  bool afterValue(std::vector<char>& open) {
    while (!open.empty()) {
      if (take(',')) return open.back() == '[' || key(nullptr);
      if (!take(open.back() == '{' ? '}' : ']')) return false;
      open.pop_back();
    }
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// A number field: a number, null, or anything else (skipped).
bool readNumber(Scanner& in, NumberField& field) {
  char c = in.peek();
  if (c == '-' || (c >= '0' && c <= '9')) {
    field.seen = Seen::Number;
    return in.number(field.value);
  }
  if (c == 'n') {
    field.seen = Seen::Null;
    return in.skipValue();
  }
  field.seen = Seen::Other;
  return in.skipValue();
}

// The members of an object (its opening brace already taken), each handed to
// `member` with its key; an empty object is fine.
template <class Member>
bool readObject(Scanner& in, Member member) {
  if (in.take('}')) return true;
  std::string key;
  do {
    key.clear();
    if (!in.key(&key) || !member(key)) return false;
  } while (in.take(','));
  return in.take('}');
}

bool readHistogramList(Scanner& in, Histogram& h) {
  h.s.clear();
  h.listOk = true;
  char c = in.peek();
  if (c == 'n') {
    h.listSeen = Seen::Null;
    return in.skipValue();
  }
  h.listSeen = Seen::Number;
  if (!in.take('[')) {
    h.listOk = false;
    return in.skipValue();
  }
  if (in.take(']')) return true;
  do {
    NumberField item;
    if (!readNumber(in, item)) return false;
    if (item.seen == Seen::Number) {
      h.s.push_back(item.value);
    } else {
      h.listOk = false;
    }
  } while (in.take(','));
  return in.take(']');
}

bool readHistogram(Scanner& in, Histogram& h) {
  h = Histogram();
  char c = in.peek();
  if (c == 'n') {
    h.seen = Seen::Null;
    return in.skipValue();
  }
  h.seen = Seen::Number;
  if (!in.take('{')) {
    h.ok = false;
    return in.skipValue();
  }
  return readObject(in, [&](const std::string& key) {
    if (key == "from") return readNumber(in, h.from);
    if (key == "s") return readHistogramList(in, h);
    return in.skipValue();
  });
}

bool readBest30(Scanner& in, Best30Field& b) {
  b = Best30Field();
  char c = in.peek();
  if (c == 'n') {
    b.seen = Seen::Null;
    return in.skipValue();
  }
  b.seen = Seen::Number;
  if (!in.take('{')) {
    b.ok = false;
    return in.skipValue();
  }
  return readObject(in, [&](const std::string& key) {
    if (key == "startS") return readNumber(in, b.startS);
    if (key == "distanceM") return readNumber(in, b.distanceM);
    if (key == "hrLast20") return readNumber(in, b.hrLast20);
    return in.skipValue();
  });
}

bool readBestItem(Scanner& in, const BestKeys& keys, BestItem& item) {
  if (!in.take('{')) {
    item.ok = false;
    return in.skipValue();
  }
  return readObject(in, [&](const std::string& key) {
    if (key == keys.first) return readNumber(in, item.first);
    if (key == keys.second) return readNumber(in, item.second);
    if (keys.third && key == keys.third) return readNumber(in, item.third);
    return in.skipValue();
  });
}

bool readBestList(Scanner& in, const BestKeys& keys, BestList& list) {
  list = BestList();
  if (in.peek() == 'n') {
    list.seen = Seen::Null;
    return in.skipValue();
  }
  list.seen = Seen::Number;
  if (!in.take('[')) {
    list.ok = false;
    return in.skipValue();
  }
  if (in.take(']')) return true;
  do {
    BestItem item;
    if (!readBestItem(in, keys, item)) return false;
    list.items.push_back(item);
  } while (in.take(','));
  return in.take(']');
}

constexpr BestKeys kBestDistanceKeys{"distanceM", "timeS", nullptr};
constexpr BestKeys kBestDurationKeys{"durationS", "distanceM", "avgHr"};

// An optional number as the record reader takes it: absent and null give
// `fallback`, a number its value, anything else fails.
bool optionalValue(const NumberField& f, std::optional<double>& out) {
  if (f.seen == Seen::Other) return false;
  if (f.seen == Seen::Number) out = f.value;
  return true;
}

// A best-effort list as the record reader takes it: absent or null is empty;
// otherwise a list of objects, each with its two figures as numbers (and the
// optional third a number or null). False when any of that fails.
template <class Entry, class Make>
bool bestEntries(const BestList& list, std::vector<Entry>& out, Make make) {
  if (list.seen != Seen::Number) return true;
  if (!list.ok) return false;
  for (const BestItem& item : list.items) {
    std::optional<double> third;
    if (!item.ok || item.first.seen != Seen::Number || item.second.seen != Seen::Number ||
        !optionalValue(item.third, third))
      return false;
    out.push_back(make(item.first.value, item.second.value, third));
  }
  return true;
}

}  // namespace

std::optional<metrics::ActivityMetrics> scanAnalysedMetrics(std::string_view text) {
  Scanner in(text);
  NumberField durationS, distanceM, hrMax5s, decouplingPct, fadePct;
  Histogram hist;
  Best30Field best;
  BestList bestDistances, bestDurations;
  if (!in.take('{')) return std::nullopt;
  bool read = readObject(in, [&](const std::string& key) {
    if (key == "durationS") return readNumber(in, durationS);
    if (key == "distanceM") return readNumber(in, distanceM);
    if (key == "hrMax5s") return readNumber(in, hrMax5s);
    if (key == "hrHist") return readHistogram(in, hist);
    if (key == "best30") return readBest30(in, best);
    if (key == "bestDistances") return readBestList(in, kBestDistanceKeys, bestDistances);
    if (key == "bestDurations") return readBestList(in, kBestDurationKeys, bestDurations);
    if (key == "decouplingPct") return readNumber(in, decouplingPct);
    if (key == "fadePct") return readNumber(in, fadePct);
    return in.skipValue();
  });
  if (!read || !in.atEnd()) return std::nullopt;

  metrics::ActivityMetrics m;
  std::optional<double> duration, distance, max5;
  if (!optionalValue(durationS, duration) || !optionalValue(distanceM, distance) || !optionalValue(hrMax5s, max5))
    return std::nullopt;
  m.durationS = duration.value_or(0);
  m.distanceM = distance.value_or(0);
  if (hist.seen == Seen::Number) {
    if (!hist.ok || hist.from.seen != Seen::Number) return std::nullopt;
    double from = hist.from.value;
    if (from != std::floor(from) || from < 0 || from > kMaxBpm) return std::nullopt;
    if (hist.listSeen == Seen::Number && (!hist.listOk || hist.s.size() > kMaxHistogramBins)) return std::nullopt;
    m.hrHist = metrics::HeartRateHistogram{static_cast<int>(from), std::move(hist.s)};
  }
  if (max5 && *max5 >= 0 && *max5 <= kMaxBpm) m.hrMax5s = static_cast<int>(std::lround(*max5));
  if (best.seen == Seen::Number) {
    std::optional<double> start, last20;
    if (!best.ok || best.distanceM.seen != Seen::Number || !optionalValue(best.startS, start) ||
        !optionalValue(best.hrLast20, last20))
      return std::nullopt;
    m.best30 = metrics::Best30{start.value_or(0), best.distanceM.value, last20};
  }
  bool bestRead =
      bestEntries(bestDistances, m.bestDistances,
                  [](double d, double t, std::optional<double>) { return metrics::BestDistance{d, t}; }) &&
      bestEntries(bestDurations, m.bestDurations, [](double d, double dist, std::optional<double> hr) {
        return metrics::BestDuration{d, dist, hr};
      });
  if (!bestRead || !optionalValue(decouplingPct, m.decouplingPct) || !optionalValue(fadePct, m.fadePct))
    return std::nullopt;
  return m;
}

}  // namespace tarvolen::heart_rate
