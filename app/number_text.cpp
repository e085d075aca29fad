#include "app/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace cw::app {

bool ParseNumber(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars)
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
#else
  // A standard library without a floating-point from_chars (Emscripten's): strtod, held to the
  // same form. strtod reads the "C" locale's decimal point: the game never sets another locale.
  const auto isDecimal = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E'; };
  if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string_view::npos || !isDecimal(text[0]))
    return false;
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
#endif
}

}  // namespace cw::app
