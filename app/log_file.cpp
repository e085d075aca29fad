#include "app/log_file.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"

namespace cw::app {
namespace {

// Whether anything can be written to the file just opened (not a full disk, not /dev/full), so that
// a log is refused at the start rather than lost line by line. A regular file gets a first byte,
// taken back at once; anything else (a device, a pipe) a write of nothing, which such a file still
// refuses when it can take nothing.
bool Writable(std::FILE* file) {
  const int fd = fileno(file);
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) return write(fd, "", 0) == 0;
  return write(fd, "\n", 1) == 1 && ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0;
}

}  // namespace

LogFile::~LogFile() {
  if (!file_) return;
  RemoveLogSink(sink_);
  std::fclose(file_);
}

bool LogFile::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  if (!Writable(file_)) {
    const int why = errno;
    std::fclose(file_);
    file_ = nullptr;
    errno = why;
    return false;
  }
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
