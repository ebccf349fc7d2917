#pragma once
// The readers of args.h for a function that takes many arguments: each read
// answers its value (or a default once a read has failed) and the first
// failure is kept, in the texts of args.h, for the function to answer.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/args/args.h"

namespace tarvolen::arg {

class Reader {
 public:
  // `args` must outlive the reader.
  explicit Reader(const Json& args) : args_(args) {}

  std::string text(std::string_view key) { return take(arg::text(args_, key)); }
  std::optional<std::string> optionalText(std::string_view key) { return take(arg::optionalText(args_, key)); }
  double number(std::string_view key) { return take(arg::number(args_, key)); }
  std::optional<double> optionalNumber(std::string_view key) { return take(arg::optionalNumber(args_, key)); }
  bool boolean(std::string_view key) { return take(arg::boolean(args_, key)); }
  std::optional<bool> optionalBoolean(std::string_view key) { return take(arg::optionalBoolean(args_, key)); }

  // A record argument; none after a failure.
  template <class Parse>
  auto record(std::string_view key, Parse parse) -> std::optional<typename decltype(parse(Json()))::value_type> {
    auto read = arg::record(args_, key, parse);
    if (!read) {
      fail(read.error());
      return std::nullopt;
    }
    return std::move(*read);
  }
  template <class Parse>
  auto optionalRecord(std::string_view key, Parse parse)
      -> std::optional<typename decltype(parse(Json()))::value_type> {
    return take(arg::optionalRecord(args_, key, parse));
  }
  template <class Parse>
  auto recordList(std::string_view key, Parse parse) -> std::vector<typename decltype(parse(Json()))::value_type> {
    return take(arg::recordList(args_, key, parse));
  }

  bool ok() const { return !error_.has_value(); }
  const std::string& error() const { return *error_; }

 private:
  template <class T>
  T take(std::expected<T, std::string> read) {
    if (read) return std::move(*read);
    fail(read.error());
    return T{};
  }
  void fail(const std::string& text) {
    if (!error_) error_ = text;
  }

  const Json& args_;
  std::optional<std::string> error_;
};

}  // namespace tarvolen::arg
