/*
 * Runs a table of addresses through AddressFault, which returns an empty string for a whole
 * address and otherwise a text that names the part at fault.
 */
#include "engine/platform/address_check.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(AddressCheck, OnlyWholeAddressesPass) {
  struct Case {
    std::string_view url;
    const char* fault;  // part of the verdict; empty: the address passes
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.castlewright.game&hl=en", ""},
      {"http://127.0.0.1:8080/varnostudioads/vs_android_icon2.xml", ""},
      {"http://[::1]:65535/feed.xml", ""},
      {"HTTPS://EXAMPLE.COM", ""},
      {"market://details?id=com.castlewright.game", ""},
      {"itms-apps://itunes.apple.com/app/id1", ""},
      {"http://exa mple.com/", "hostname"},
      {"http://example.com\t/", "hostname"},
      {"http://[::1/feed.xml", "IPv6"},
      {"http://[::g]/", "IPv6"},
      {"http://:80/", "host"},
      {"https://?q=1", "host"},
      {"http://example.com:99999/", "Port"},
      {"http://example.com/a b", "path"},
      {"http:example.com", "slashes"},
      {"example.com/feed.xml", "scheme"},
      {"", "scheme"},
      {std::string_view("https://example.com\0.evil", 25), "control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url));
    const std::string fault = AddressFault(c.url);
    // An empty fragment needs its own branch: find("") succeeds at position 0 of whatever text it
    // searches, so the first check would accept a verdict that has a fault.
    if (*c.fault)
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    else
      EXPECT_EQ(fault, "");
  }
}

}  // namespace
}  // namespace cw
