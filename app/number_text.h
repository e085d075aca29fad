#pragma once
// Numbers written in a command line or a script.
#include <string_view>

namespace cw::app {

// The whole of `text` read as a finite decimal number, the way std::from_chars reads one: no
// spaces, no sign but '-', no hexadecimal. False, with `out` unspecified, for anything else.
bool ParseNumber(std::string_view text, double& out);

}  // namespace cw::app
