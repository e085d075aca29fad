/*
 * Builds a World with default options and steps it once.
 */
#include <gtest/gtest.h>
#include "engine/core/world.h"
TEST(Smoke, Builds) { cw::World w; w.Step(); }
