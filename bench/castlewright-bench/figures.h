#pragma once
// Timing a span of a run, and writing figures as key=value lines.
#include <ostream>
#include <string_view>

namespace cw::bench {

// Milliseconds of wall time (monotonic) and of this process's CPU time.
double WallMs();
double CpuMs();

// Wall and CPU time since construction.
class Span {
 public:
  Span() : wall0_(WallMs()), cpu0_(CpuMs()) {}
  double wallMs() const { return WallMs() - wall0_; }
  double cpuMs() const { return CpuMs() - cpu0_; }

 private:
  double wall0_, cpu0_;
};

// Writes `key=value` with the given number of decimals.
void Figure(std::ostream& out, std::string_view key, double value, int decimals = 4);
void Figure(std::ostream& out, std::string_view key, long long value);
void Figure(std::ostream& out, std::string_view key, std::string_view value);

}  // namespace cw::bench
