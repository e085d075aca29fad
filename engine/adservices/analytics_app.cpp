/*
 * Keeps the latest database address for later reading and logs it.
 */
#include "engine/adservices/analytics_app.h"

#include "engine/core/log.h"

namespace cw {

void AnalyticsApp::SetDatabaseUrl(const std::string& url) {
  databaseUrl_ = url;
  Logf("test analytics: default app database {}", url);
}

}  // namespace cw
