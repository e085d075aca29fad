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

  // Opens (truncates) `path` and starts writing; false, with errno set, when it cannot be opened or
  // nothing can be written to it (a full disk).
  bool Open(const std::string& path);

 private:
  void Write(int64_t gameTimeUs, std::string_view line);

  std::FILE* file_ = nullptr;
  int sink_ = 0;
};

}  // namespace cw::app
