#pragma once
// Installs the game into a world: registers every game component type (again is a no-op) and gives
// the world the player's progress, kept in `store` (which must outlive the world), and the game's
// settings of the run (GameSettings, all unset).
namespace cw {
class PreferenceStore;
class World;

void InstallGame(World& world, PreferenceStore& store);
}  // namespace cw
