#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace cw {
namespace {

std::vector<int>& Children() {
  static std::vector<int> pids;
  return pids;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
  return (scheme == "market" || scheme == "itms-apps") && !rest.empty();
}

int SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
  ReapSpawned();
  if (argv.empty()) {
    if (error) *error = "nothing to start";
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    if (error) *error = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
    return -1;
  }
  Children().push_back(pid);
  return pid;
}

void ReapSpawned() {
  auto& pids = Children();
  pids.erase(std::remove_if(pids.begin(), pids.end(), [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
             pids.end());
}

}  // namespace cw
