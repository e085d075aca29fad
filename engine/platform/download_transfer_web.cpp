// Downloads in the browser, through its fetch (XMLHttpRequest). The browser calls back between
// frames; each frame's Poll hands the transfers that ended over to their readers.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/downloads.h"

namespace cw {

// The browser's callbacks reach this object through userData, so it lives behind a unique_ptr and
// keeps its address while active_ changes. A null fetch marks an entry ready to be erased.
struct Downloads::Active {
  std::shared_ptr<Download> download;
  emscripten_fetch_t* fetch = nullptr;
  double startMs = 0;
  bool ended = false;  // the browser called back success or failure
  bool failed = false;
  bool tooLarge = false;
  unsigned short status = 0;
};

Downloads::Downloads() = default;

Downloads::~Downloads() {
  for (auto& a : active_)
    if (a->fetch) emscripten_fetch_close(a->fetch);
}

// Starts the request with callbacks that only note what happened; Poll later ends the download, so
// done, error and body change at one point in the frame.
void Downloads::Begin(const std::shared_ptr<Download>& d) {
  auto a = std::make_unique<Active>();
  a->download = d;
  a->startMs = emscripten_get_now();
  emscripten_fetch_attr_t attr;
  // Sets the defaults, so it must come before the fields below are filled in.
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(d->limits_.totalTimeoutMs);
  attr.userData = a.get();
  attr.onsuccess = [](emscripten_fetch_t* f) {
    auto* self = static_cast<Active*>(f->userData);
    self->ended = true;
    self->status = f->status;
  };
  attr.onerror = [](emscripten_fetch_t* f) {
    auto* self = static_cast<Active*>(f->userData);
    self->ended = self->failed = true;
    self->status = f->status;
  };
  attr.onprogress = [](emscripten_fetch_t* f) {
    auto* self = static_cast<Active*>(f->userData);
    Download& dl = *self->download;
    const uint64_t loaded = f->dataOffset + f->numBytes;
    // Taking the larger of the two stops an oversized transfer early: with a cap of 262144, an
    // announced total of 1000000 sets the flag after only 20000 bytes. An unknown total is 0, and
    // then the loaded bytes decide.
    if (std::max<uint64_t>(loaded, f->totalBytes) > dl.limits_.maxBytes) self->tooLarge = true;
    if (f->totalBytes > 0) dl.progress_ = std::min(0.99f, static_cast<float>(loaded) / f->totalBytes);
  };
  a->fetch = emscripten_fetch(&attr, d->url_.c_str());
  active_.push_back(std::move(a));
}

void Downloads::Finish(Active& a, const std::string& error) {
  // Copied before the close below, which frees the fetch and its data.
  if (error.empty()) a.download->body_.assign(a.fetch->data, a.fetch->numBytes);
  a.download->End(error);
  emscripten_fetch_close(a.fetch);
  a.fetch = nullptr;
}

void Downloads::Poll() {
  for (auto& p : active_) {
    Active& a = *p;
    const DownloadLimits& limits = a.download->limits_;
    // The second test covers a finished body that no progress call had flagged.
    const bool tooLarge = a.tooLarge || (a.ended && !a.failed && a.fetch->numBytes > limits.maxBytes);
    // Tested first and without waiting for ended, so Finish can close a transfer that is still
    // running.
    if (tooLarge) {
      Finish(a, "larger than " + std::to_string(limits.maxBytes) + " bytes");
    } else if (a.ended && a.failed && a.status == 0) {
      // Status 0 means no HTTP answer and gives no cause, so the elapsed time decides: with a
      // limit of 30000 ms, failing after 30010 is "timed out", after 1200 "cannot reach the
      // server".
      const bool late = emscripten_get_now() - a.startMs >= static_cast<double>(limits.totalTimeoutMs);
      Finish(a, late ? "timed out" : "cannot reach the server");
    } else if (a.ended) {
      Finish(a, a.status >= 300 || a.status < 200 ? "HTTP " + std::to_string(a.status) : std::string());
    }
  }
  // Erased after the loop, since removing entries inside it would upset the iteration.
  std::erase_if(active_, [](auto& a) { return a->fetch == nullptr; });
}

}  // namespace cw
