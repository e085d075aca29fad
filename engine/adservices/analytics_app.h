#pragma once
// Stand-in for the analytics back end's default app: it takes a database address and logs it.
#include <string>

namespace cw {

class AnalyticsApp {
 public:
  void SetDatabaseUrl(const std::string& url);
  const std::string& databaseUrl() const { return databaseUrl_; }

 private:
  std::string databaseUrl_;
};

}  // namespace cw
