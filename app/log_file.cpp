#include "app/log_file.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace cw::app {

LogFile::~LogFile() {
  if (!file_) return;
  RemoveLogSink(sink_);
  std::fclose(file_);
}

bool LogFile::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  sink_ = AddLogSink([this](int64_t us, std::string_view line) { Write(us, line); });
  return true;
}

void LogFile::Write(int64_t gameTimeUs, std::string_view line) {
  // Whole milliseconds in integers, so the text never depends on float rounding.
  const int64_t ms = (gameTimeUs + 500) / 1000;
  fmt::print(file_, "{}.{:03}\t{}\n", ms / 1000, ms % 1000, line);
  std::fflush(file_);  // a run that crashes or hangs still leaves its log
}

}  // namespace cw::app
