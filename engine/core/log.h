#pragma once
// The debug log: every line the game writes goes through Log(), so tests can capture it and
// the command line can write it to a file.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Receives each line with the game clock (microseconds) at which it was written.
using LogSink = std::function<void(int64_t gameTimeUs, std::string_view line)>;

// Writes one line to the debug log.
void Log(std::string_view line);
// Formats and writes one line.
template <class... A>
void Logf(fmt::format_string<A...> f, A&&... args) {
  Log(fmt::format(f, std::forward<A>(args)...));
}
// Engine diagnostics (bad content, failed loads): the log and stderr, prefixed "warning: ".
void Warn(std::string_view line);

// Adds a sink; returns an id for RemoveLogSink.
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);
// The clock the log stamps lines with (set by the running world); returns the one it replaces.
std::function<int64_t()> SetLogClock(std::function<int64_t()> clock);

// Collects log lines while alive (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace cw
