#pragma once
// Downloads by address, polled once a frame on the main thread, so a transfer never blocks a frame:
// on libcurl's multi interface, or in the browser through its fetch. Only http and https, with
// time-outs, a size cap and few redirects (the browser follows its own number of redirects).
//
//   std::shared_ptr<Download> d = Downloads::Of(world())->Get(url, DownloadLimits::Feed());
//   co_await d->Finished();
//   if (!d->error().empty()) ...
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace cw {

// Bounds of one transfer.
struct DownloadLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBytes = 256 * 1024;
  long maxRedirects = 5;
  // A text document such as the promo feed.
  static DownloadLimits Feed() { return {}; }
  // A picture.
  static DownloadLimits Picture() {
    DownloadLimits l;
    l.maxBytes = 4 * 1024 * 1024;
    return l;
  }
};

// One transfer; the handle stays valid after the subsystem has dropped it.
class Download {
 public:
  const std::string& url() const { return url_; }
  // The transfer has ended, with a body or an error.
  bool isDone() const { return done_; }
  // 0..1 while running (0 while the size is unknown); exactly 1 only after a good transfer.
  float progress() const { return progress_; }
  // Why the transfer failed ("HTTP 404", "timed out", ...); empty on success and while running.
  const std::string& error() const { return error_; }
  // The body received (complete once done without an error).
  const std::string& body() const { return body_; }
  // A routine wait that ends when the transfer has ended.
  WaitAwaitable Finished() const;

 private:
  friend class Downloads;
  // Ends the transfer: done, with its body on success, or with `error` and no body.
  void End(const std::string& error);
  std::string url_;
  std::string body_;
  std::string error_;
  float progress_ = 0;
  bool done_ = false;
  DownloadLimits limits_;
};

class Downloads : public Subsystem {
 public:
  Downloads();
  ~Downloads() override;
  Downloads(const Downloads&) = delete;
  Downloads& operator=(const Downloads&) = delete;
  // The downloads of `world` (nullptr when the platform is not installed).
  static Downloads* Of(World& world) { return world.Get<Downloads>(); }

  // Starts a GET; an address that is empty, not http/https or not whole ends at once with an error.
  std::shared_ptr<Download> Get(const std::string& url, DownloadLimits limits = DownloadLimits::Feed());
  // Moves every transfer on without waiting; called once a frame.
  void Poll();
  // Transfers still running.
  size_t running() const { return active_.size(); }
  // Caps every later transfer's total time (tests of slow servers); 0 lifts the cap.
  void SetTimeCap(long totalMs) { timeCapMs_ = totalMs; }

  void OnInput() override { Poll(); }

 private:
  struct Active;
  // Hands a checked transfer to the transport (download_transfer.cpp, or _web.cpp in the browser).
  void Begin(const std::shared_ptr<Download>& d);
  void Finish(Active& a, const std::string& error);
  void* multi_ = nullptr;
  long timeCapMs_ = 0;
  std::vector<std::unique_ptr<Active>> active_;
};

}  // namespace cw
