/*
 * Opens libcurl at run time and fills a table of function pointers, which the rest of the program
 * calls through. OpenCurl looks up each function, then runs curl's global start-up, and yields a
 * table only if both succeed. Curl keeps the result of one such attempt for the whole run.
 */
#include "engine/platform/curl_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace cw {

namespace {

// The soname of libcurl's current ABI, as Debian's libcurl4 installs it.
constexpr const char* kCurlFile = "libcurl.so.4";

// Sets `function` to the library's `name`; a missing one is the error, unless one came before.
template <typename F>
void Find(void* handle, const char* name, F& function, std::string& error) {
  // F comes from the table's field, whose type is taken from curl's own declaration, so the cast
  // gives the pointer the right signature.
  function = reinterpret_cast<F>(dlsym(handle, name));
  if (!function && error.empty()) error = std::string("it has no ") + name;
}

}  // namespace

std::optional<CurlLibrary> OpenCurl(const char* file, std::string& error) {
  // Must start empty: Find records a missing function only while it is empty, and the checks below
  // read empty as success.
  error.clear();
  void* handle = OpenSharedLibrary(file, error);
  if (!handle) return std::nullopt;
  CurlLibrary lib;
  Find(handle, "curl_global_init", lib.global_init, error);
  Find(handle, "curl_easy_init", lib.easy_init, error);
  Find(handle, "curl_easy_setopt", lib.easy_setopt, error);
  Find(handle, "curl_easy_getinfo", lib.easy_getinfo, error);
  Find(handle, "curl_easy_cleanup", lib.easy_cleanup, error);
  Find(handle, "curl_easy_strerror", lib.easy_strerror, error);
  Find(handle, "curl_multi_init", lib.multi_init, error);
  Find(handle, "curl_multi_add_handle", lib.multi_add_handle, error);
  Find(handle, "curl_multi_remove_handle", lib.multi_remove_handle, error);
  Find(handle, "curl_multi_perform", lib.multi_perform, error);
  Find(handle, "curl_multi_info_read", lib.multi_info_read, error);
  Find(handle, "curl_multi_cleanup", lib.multi_cleanup, error);
  Find(handle, "curl_url", lib.url, error);
  Find(handle, "curl_url_set", lib.url_set, error);
  Find(handle, "curl_url_cleanup", lib.url_cleanup, error);
  Find(handle, "curl_url_strerror", lib.url_strerror, error);
  if (!error.empty()) error += ": libcurl 7.85 or later is needed";
  // Called only when every lookup succeeded, since global_init could otherwise be null.
  if (error.empty() && lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "it would not start";
  if (!error.empty()) {
    // For example "libcurl.so.4: it has no curl_url: libcurl 7.85 or later is needed".
    error = std::string(file) + ": " + error;
    dlclose(handle);
    return std::nullopt;
  }
  // The handle stays open on this path because the table's pointers lead into the library.
  return lib;
}

const CurlLibrary* Curl() {
  // A static local is initialised once, even with several threads calling, so a failure is kept
  // too: later calls return nullptr without trying again.
  static const std::optional<CurlLibrary> lib = [] {
    std::string error;
    std::optional<CurlLibrary> opened = OpenCurl(kCurlFile, error);
    if (!opened) Warn("network: " + error + "; no address is checked or fetched: install the package libcurl4");
    return opened;
  }();
  return lib ? &*lib : nullptr;
}

}  // namespace cw
