#pragma once
// Registers every engine component type (idempotent).
namespace cw {
void RegisterEngineComponents();
}
