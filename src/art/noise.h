// Seeded, repeatable noise and the patterns built from it (marble veins, swirls, streaks), so
// every picture comes out the same on every run.
#pragma once

#include <cstdint>

namespace qorv::art {

// A value in [0, 1) that depends only on the lattice point and the seed.
float hash01(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1]; one lattice cell per unit of x and y.
float value_noise(float x, float y, std::uint32_t seed);

// Several octaves of value noise, normalised to [0, 1]; clouds and mottling.
float fbm(float x, float y, std::uint32_t seed, int octaves = 4);

// Marble: 0 on the dark veins, 1 in the clear stone between them. `scale` is the vein spacing
// in pixels, `turbulence` how far the veins wander.
float marble(float x, float y, std::uint32_t seed, float scale, float turbulence);

// A single spiral arm around (cx, cy): 1 on the arm, fading to 0 beside it and far out.
float swirl(float x, float y, float cx, float cy, float reach);

}  // namespace qorv::art
