#include "engine/platform/address_check.h"

#include <memory>

#include "engine/platform/curl_library.h"

namespace cw {

std::string AddressFault(std::string_view url) {
  // libcurl reads a C string: an embedded NUL would hide what follows it.
  if (url.find('\0') != std::string_view::npos) return "a control character";
  const CurlLibrary* curl = Curl();
  if (!curl) return "no libcurl to read it with";
  const std::unique_ptr<CURLU, decltype(curl->url_cleanup)> parsed(curl->url(), curl->url_cleanup);
  if (!parsed) return "out of memory";
  const CURLUcode rc = curl->url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME);
  return rc == CURLUE_OK ? std::string() : curl->url_strerror(rc);
}

}  // namespace cw
