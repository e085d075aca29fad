#include "engine/platform/curl_library.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

// A library that is missing or is not libcurl is refused with a reason, never half opened.
TEST(CurlLibrary, OpensOnlyAWholeLibcurl) {
  struct Case {
    const char* file;
    const char* error;  // part of the reason; empty: it opens
  };
  const Case cases[] = {
      {"libcurl.so.4", ""},
      {"libcurl-not-installed.so.4", "cannot open libcurl-not-installed.so.4"},
      {"libc.so.6", "libc.so.6: it has no curl_global_init: libcurl 7.85 or later is needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error = "left over";
    const std::optional<CurlLibrary> lib = OpenCurl(c.file, error);
    if (*c.error) {
      EXPECT_FALSE(lib);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      ASSERT_TRUE(lib) << error;
      EXPECT_EQ(error, "");
      EXPECT_NE(lib->easy_setopt, nullptr);
      EXPECT_NE(lib->url_strerror, nullptr);
    }
  }
}

}  // namespace
}  // namespace cw
