// Fuzzes the input-script parser: any outcome but a script or a ScriptError is a fault, and every
// parsed wait stays within a day of game time.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const cw::app::Script script =
        cw::app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    for (const cw::app::Command& c : script.commands)
      if ((c.op == cw::app::Op::Wait || c.op == cw::app::Op::WaitLog) &&
          !(c.number >= 0 && c.number <= cw::app::kMaxRunSeconds))
        std::abort();
  } catch (const cw::app::ScriptError&) {
  }
  return 0;
}
