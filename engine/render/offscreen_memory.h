#pragma once
// The memory an offscreen frame takes (headless runs with screenshots draw into one), and how much
// of it this machine can spare, so that a size too large is refused before anything is drawn.
#include <cstdint>

namespace cw {

// About what a frame of width x height takes at most: the offscreen window's buffers, the
// renderer's frame and 3D view with their depth and samples, and a screenshot's copy of the pixels.
uint64_t OffscreenFrameBytes(int width, int height);
// What an offscreen frame may take here: half the memory available now, 2 GiB at most.
uint64_t OffscreenFrameBudget();

}  // namespace cw
