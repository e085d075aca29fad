#pragma once
// Registers every game component type (again is a no-op).
namespace cw {
void RegisterGameComponents();
}
