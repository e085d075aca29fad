#pragma once
// "The first of its kind survives scene loads; later copies remove themselves", for components that
// must exist once across scenes (the ads module, the keep-awake switch): the world itself tells
// whether a survivor is there, so no flag outlives a world.
namespace cw {

class Component;

// Keeps `c`'s object across scene loads (moving its root to the persistent root) unless a component
// of exactly c's type already survives there; then c's object is destroyed at the end of the frame.
// True when `c` is the one kept. For Awake.
bool KeepFirst(Component& c);

}  // namespace cw
