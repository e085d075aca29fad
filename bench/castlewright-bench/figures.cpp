/*
 * Reads two POSIX clocks as milliseconds, meant to be subtracted from each other, and prints
 * results as key=value lines.
 */
#include "bench/castlewright-bench/figures.h"

#include <fmt/format.h>
#include <time.h>

namespace cw::bench {
namespace {

double Ms(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

}  // namespace

double WallMs() {
  return Ms(CLOCK_MONOTONIC);
}
// Adds up the CPU time of all the process's threads, so a span can exceed its wall time.
double CpuMs() {
  return Ms(CLOCK_PROCESS_CPUTIME_ID);
}

void Figure(std::ostream& out, std::string_view key, double value, int decimals) {
  out << fmt::format("{}={:.{}f}\n", key, value, decimals);
}

void Figure(std::ostream& out, std::string_view key, long long value) {
  out << key << '=' << value << '\n';
}

void Figure(std::ostream& out, std::string_view key, std::string_view value) {
  out << key << '=' << value << '\n';
}

}  // namespace cw::bench
