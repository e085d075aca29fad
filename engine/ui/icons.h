#pragma once
// Our own picture icons, drawn from shapes at start-up: white on transparent, tinted by the image.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Texture;

// The icon called `name` ("play", "pause", "home", "replay", "next", "back", "star", "lock", "check",
// "close", "hand"), or nullptr for an unknown name.
std::shared_ptr<Texture> MakeIcon(std::string_view name);
// Every icon name MakeIcon knows.
const std::vector<std::string>& IconNames();

}  // namespace cw
