#pragma once
// Handing an address to the desktop's opener: checked against the schemes we allow and passed as
// one argument to a program started directly (never through a shell).
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// True for whole http: and https: addresses with a host, market: and itms-apps: addresses (the
// browser and the app stores), none holding a control character.
bool IsOpenableUrl(std::string_view url);
// Starts `argv[0]` (looked up on PATH) with those arguments and does not wait for it; the child is
// collected in the background when it ends. Returns its process id, or -1 with `error` set.
int SpawnDetached(const std::vector<std::string>& argv, std::string* error);

}  // namespace cw
