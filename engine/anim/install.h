#pragma once
// Sets up the animation state machine for a world.

namespace cw {

// Registers the area's component types (again is a no-op).
void RegisterAnimComponents();

}  // namespace cw
