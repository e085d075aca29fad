#pragma once
// The one check of an address's form, made before the game fetches or opens it: libcurl's URL
// parser, the one the downloads go through (a build without libcurl gives it a body of its own).
#include <string>
#include <string_view>

namespace cw {

// Empty when `url` is a whole absolute address: a scheme, "//", a host that is a name or a whole
// IP address, a port from 0 to 65535, no space nor control character. Else what is wrong with it,
// in a few words ("Bad hostname", "Bad IPv6 address", ...). Which schemes to take is the caller's.
std::string AddressFault(std::string_view url);

}  // namespace cw
