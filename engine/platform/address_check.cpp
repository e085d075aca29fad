#include "engine/platform/address_check.h"

#include <curl/curl.h>

#include <memory>

namespace cw {

std::string AddressFault(std::string_view url) {
  // libcurl reads a C string: an embedded NUL would hide what follows it.
  if (url.find('\0') != std::string_view::npos) return "a control character";
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed) return "out of memory";
  const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME);
  return rc == CURLUE_OK ? std::string() : curl_url_strerror(rc);
}

}  // namespace cw
