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
  for (let i = 0; i < url.length && !fault; ++i) {
    const code = url.charCodeAt(i);
    if (code <= 32 || code == 127) fault = "a space or a control character";
  }
  if (!fault && !new RegExp("^[A-Za-z][A-Za-z0-9+.-]*://[^/?#]").test(url)) fault = "No host part in the URL";
  if (!fault) try {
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
