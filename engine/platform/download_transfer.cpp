// Downloads on libcurl's multi interface.
#include <algorithm>

#include "engine/platform/curl_library.h"
#include "engine/platform/downloads.h"

namespace cw {

// The link between a Download and its curl handle. curl keeps raw pointers to this object and its
// errorBuffer, so it lives behind a unique_ptr and stays put when active_ grows or shrinks. A null
// easy marks an entry that Finish has dealt with.
struct Downloads::Active {
  std::shared_ptr<Download> download;
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
};

// libcurl is opened at the first transfer, not here: most runs fetch nothing.
Downloads::Downloads() = default;

Downloads::~Downloads() {
  // multi_ is set only once the library has opened, so past this line Curl() cannot be null, and a
  // run without transfers does not open libcurl just to shut down.
  if (!multi_) return;
  const CurlLibrary& curl = *Curl();
  for (auto& a : active_) {
    curl.multi_remove_handle(multi_, a->easy);
    curl.easy_cleanup(a->easy);
  }
  curl.multi_cleanup(multi_);
}

void Downloads::Begin(const std::shared_ptr<Download>& d) {
  const CurlLibrary* lib = Curl();
  if (!lib) {
    d->End("no libcurl to download with (install the package libcurl4)");
    return;
  }
  const CurlLibrary& curl = *lib;
  // Made at the first transfer and shared by all later ones.
  if (!multi_) multi_ = curl.multi_init();
  const DownloadLimits& limits = d->limits_;
  auto a = std::make_unique<Active>();
  a->download = d;
  a->easy = curl.easy_init();
  CURL* e = a->easy;
  curl.easy_setopt(e, CURLOPT_URL, d->url_.c_str());
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Get checks only the first address; a redirect target is chosen by the server, so it is limited
  // here.
  curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Works on the length the server announces; the write callback below counts what really arrives.
  curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Keeps libcurl from using signals for its time-outs, which matters in a program with several
  // threads.
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
  curl.easy_setopt(e, CURLOPT_USERAGENT, "castlewright");
  curl.easy_setopt(e, CURLOPT_WRITEDATA, a.get());
  // The plus sign turns the lambda into a plain function pointer; curl_easy_setopt is variadic and
  // would otherwise be passed the lambda object.
  curl.easy_setopt(
      e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* user) -> size_t {
        auto* self = static_cast<Active*>(user);
        Download& dl = *self->download;
        const size_t bytes = size * n;
        // A body without a length header is capped here; returning short aborts the transfer.
        if (dl.body_.size() + bytes > dl.limits_.maxBytes) {
          // curl reports a short return as a general write error, so this flag lets Poll give the
          // real reason. With a cap of 262144, 262000 bytes held and 1000 more arriving make
          // 263000 and are refused.
          self->tooLarge = true;
          return 0;
        }
        dl.body_.append(data, bytes);
        return bytes;
      });
  // Progress calls are off by default; 0 turns them on.
  curl.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(e, CURLOPT_XFERINFODATA, a.get());
  curl.easy_setopt(
      e, CURLOPT_XFERINFOFUNCTION, +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
        Download& dl = *static_cast<Active*>(user)->download;
        // 50000 of 200000 bytes gives 0.25. The cap of 0.99 leaves exactly 1 for End to set on
        // success.
        if (total > 0) dl.progress_ = std::min(0.99f, static_cast<float>(now) / total);
        return 0;
      });
  curl.multi_add_handle(multi_, e);
  active_.push_back(std::move(a));
}

// Ends the download first, then releases the handle. The entry itself stays in active_ until Poll
// erases it.
void Downloads::Finish(Active& a, const std::string& error) {
  const CurlLibrary& curl = *Curl();
  a.download->End(error);
  curl.multi_remove_handle(multi_, a.easy);
  curl.easy_cleanup(a.easy);
  a.easy = nullptr;
}

void Downloads::Poll() {
  if (active_.empty()) return;
  const CurlLibrary& curl = *Curl();
  int running = 0;
  curl.multi_perform(multi_, &running);
  int queued = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi_, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& a) { return a->easy == msg->easy_handle; });
    if (it == active_.end()) continue;
    Active& a = **it;
    // Copied out now, because msg is no longer valid once Finish removes the handle.
    const CURLcode code = msg->data.result;
    std::string error;
    if (a.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      error = "larger than " + std::to_string(a.download->limits_.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      error = a.errorBuffer[0] ? a.errorBuffer : curl.easy_strerror(code);
    } else {
      long status = 0;
      curl.easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
      // curl counts an HTTP error page as a good transfer, so a 404 arrives with CURLE_OK and is
      // turned into an error here.
      if (status >= 300) error = "HTTP " + std::to_string(status);
    }
    Finish(a, error);
  }
  std::erase_if(active_, [](auto& a) { return a->easy == nullptr; });
}

}  // namespace cw
