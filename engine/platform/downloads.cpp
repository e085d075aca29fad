/*
 * Checks an address and its limits before Begin passes it to the transport, and holds the state
 * change that ends a download. A refused address comes back as a Download that has already ended,
 * so callers handle it like a failed transfer.
 */
#include "engine/platform/downloads.h"

#include <algorithm>

#include "engine/platform/address_check.h"

namespace cw {

namespace {

bool HasWebScheme(const std::string& url) {
  auto starts = [&](const char* p) {
    const size_t n = std::char_traits<char>::length(p);
    return url.size() > n && std::equal(p, p + n, url.begin(), [](char a, char b) { return a == std::tolower(b); });
  };
  return starts("http://") || starts("https://");
}

}  // namespace

// The wait holds a plain this, so the caller must keep its shared_ptr until it ends.
WaitAwaitable Download::Finished() const {
  return WaitUntil([this] { return done_; });
}

void Download::End(const std::string& error) {
  error_ = error;
  if (error.empty())
    progress_ = 1;
  else
    body_.clear();  // a failed transfer has no body to read
  done_ = true;
}

std::shared_ptr<Download> Downloads::Get(const std::string& url, DownloadLimits limits) {
  if (timeCapMs_ > 0) {
    // The cap only shortens: 500 turns 30000 into 500, while 60000 leaves it.
    limits.totalTimeoutMs = std::min(limits.totalTimeoutMs, timeCapMs_);
    limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, timeCapMs_);
  }
  auto d = std::make_shared<Download>();
  d->url_ = url;
  d->limits_ = limits;
  if (url.empty()) {
    d->End("no address");
    return d;
  }
  if (!HasWebScheme(url)) {
    d->End("only http and https addresses are fetched: " + url);
    return d;
  }
  if (const std::string fault = AddressFault(url); !fault.empty()) {
    d->End("not a whole address (" + fault + "): " + url);
    return d;
  }
  Begin(d);
  return d;
}

}  // namespace cw
