/*
 * Hands each line, stamped by the current clock or with 0 when none is set, to the sinks in order
 * of id. Sinks and clock sit in one process-wide state built on first use, so static initialisers
 * can log too.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace cw {
namespace {
struct LogState {
  std::map<int, LogSink> sinks;
  int nextId = 1;
  std::function<int64_t()> clock;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log(std::string_view line) {
  auto& s = State();
  const int64_t t = s.clock ? s.clock() : 0;
  // Copy: a sink may add or remove sinks while being called.
  auto sinks = s.sinks;
  // A sink removed during this loop still gets the current line; one added gets only later lines.
  for (auto& [id, sink] : sinks) sink(t, line);
}

void Warn(std::string_view line) {
  std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(line.size()), line.data());
  Log(std::string("warning: ") + std::string(line));
}

int AddLogSink(LogSink sink) {
  auto& s = State();
  s.sinks[s.nextId] = std::move(sink);
  // Ids count up from 1 and are not reused, so removing one twice cannot drop a later sink.
  return s.nextId++;
}

void RemoveLogSink(int id) {
  State().sinks.erase(id);
}

std::function<int64_t()> SetLogClock(std::function<int64_t()> clock) {
  return std::exchange(State().clock, std::move(clock));
}

LogCapture::LogCapture() {
  id_ = AddLogSink([this](int64_t, std::string_view line) { lines_.emplace_back(line); });
}
LogCapture::~LogCapture() {
  RemoveLogSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace cw
