// libFuzzer target: the rounding worked out on the binary value against the
// rounding done on decimal text. Any input whose two answers differ in a
// single bit stops the run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/numbers/rounding.h"
#include "core/numbers/text_rounding.h"

namespace {

bool sameBits(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Input: 8 bytes of a double, then one byte of decimals (0..15) and 8 bytes of
// a step (its magnitude, kept where the planner's steps live when unusable).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  double x;
  std::memcpy(&x, data, sizeof x);
  int decimals = data[8] % 16;
  using namespace tarvolen::numbers;
  if (!sameBits(roundToDecimals(x, decimals), roundToDecimalsByText(x, decimals))) std::abort();
  if (size >= 17) {
    double step;
    std::memcpy(&step, data + 9, sizeof step);
    step = std::fabs(step);
    if (!(step >= 1e-6 && step <= 1e6)) step = 0.5;
    if (!sameBits(roundToStep(x, step), roundToStepByText(x, step))) std::abort();
  }
  return 0;
}
