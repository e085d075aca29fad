#pragma once
// Sets up the camera rigs for a world.

namespace cw {

// Registers the area's component types (again is a no-op).
void RegisterCameraComponents();

}  // namespace cw
