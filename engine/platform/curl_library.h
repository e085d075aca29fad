#pragma once
// libcurl, opened the first time an address is checked or fetched, so that a run which never goes
// on the network never loads it (nor the TLS and crypto libraries behind it).
#include <curl/curl.h>

#include <optional>
#include <string>

namespace cw {

// The few libcurl functions the game calls.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_url_strerror) url_strerror;
};

// The library opened from `file` with every function above found and curl_global_init run, or
// nothing with `error` saying why (logged by the caller). The library stays open for the run.
std::optional<CurlLibrary> OpenCurl(const char* file, std::string& error);

// The system's libcurl, opened once on the first call; nullptr when it cannot be (the error is
// logged once, the first time).
const CurlLibrary* Curl();

}  // namespace cw
