// The check of an address's form in the browser, which has no libcurl: the browser's own URL parser,
// held to the same form (a scheme and "//", nothing it would quietly mend).
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/address_check.h"

namespace cw {
namespace {

// Empty, or what is wrong with the address.
EM_JS(char*, BrowserAddressFault, (const char* text), {
  const url = UTF8ToString(text);
  let fault = "";
  if ([... url].some((c) = > c.charCodeAt(0) <= 32 || c.charCodeAt(0) == 127))
    fault = "a space or a control character";
  else if (!new RegExp("^[A-Za-z][A-Za-z0-9+.-]*://[^/?#]").test(url))
    fault = "No host part in the URL";
  else
    try {
      new URL(url);
    } catch (e) {
      fault = "Bad hostname or port number";
    }
  return stringToNewUTF8(fault);
});

}  // namespace

std::string AddressFault(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return "a control character";
  const std::unique_ptr<char, decltype(&std::free)> fault(BrowserAddressFault(std::string(url).c_str()), &std::free);
  return fault.get();
}

}  // namespace cw
