#include "engine/platform/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/platform/address_check.h"

extern char** environ;

namespace cw {

bool IsOpenableUrl(std::string_view url) {
  // A control character (a newline, an embedded NUL) could split the address on its way to the opener.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string_view rest = url.substr(colon + 1);
  if (!AddressFault(url).empty()) return false;
  if (scheme == "http" || scheme == "https")  // "//" and a host
    return rest.size() > 2 && rest.substr(0, 2) == "//" && std::strchr("/?#", rest[2]) == nullptr;
  return scheme == "market" || scheme == "itms-apps";
}

#ifndef __EMSCRIPTEN__  // a browser starts no programs
int SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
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
  // Collected as soon as it ends, so that a finished opener never lingers as a zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return pid;
}

#endif

}  // namespace cw
