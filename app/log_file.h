#pragma once
// Writes every log line to a file as "<game seconds, 3 decimals>TAB<text>".
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cw::app {

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens (truncates) `path` and starts writing; false when it cannot be opened.
  bool Open(const std::string& path);

 private:
  void Write(int64_t gameTimeUs, std::string_view line);

  std::FILE* file_ = nullptr;
  int sink_ = 0;
};

}  // namespace cw::app
