// tarvolen-core <function> '<json args>': runs one core function and prints its
// JSON result, or prints the error text and exits 1.
#include <cstdio>
#include <string>

#include "core/dispatch/dispatcher.h"
#include "core/json.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tarvolen-core <function> ['<json args>']\n");
    return 2;
  }
  const tarvolen::core::Dispatcher dispatcher;
  tarvolen::Json args = tarvolen::Json::parse(argc == 3 ? argv[2] : "{}", nullptr, false);
  if (args.is_discarded()) {
    std::printf("arguments are not valid JSON\n");
    return 1;
  }
  auto result = dispatcher.call(argv[1], args);
  if (!result) {
    std::printf("%s\n", result.error().c_str());
    return 1;
  }
  std::printf("%s\n", result->dump(-1, ' ', false, tarvolen::Json::error_handler_t::replace).c_str());
  return 0;
}
