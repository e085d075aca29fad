#pragma once
// Handing an address to the desktop's opener: checked against the schemes we allow and passed as
// one argument to a program started directly (never through a shell).
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// True for http:, https:, market: and itms-apps: addresses (the browser and the app stores).
bool IsOpenableUrl(std::string_view url);
// Starts `argv[0]` (looked up on PATH) with those arguments and does not wait for it.
// Returns the child's process id, or -1 with `error` set.
int SpawnDetached(const std::vector<std::string>& argv, std::string* error);
// Collects finished children started by SpawnDetached, so none is left a zombie.
void ReapSpawned();

}  // namespace cw
