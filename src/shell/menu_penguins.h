#pragma once

// The menu cursor penguin as pen commands: drawn in colour, and the same path
// in colour 0 to erase it.
inline constexpr const char* kMenuPenguinDraw =
    "C8r5d1l5d1r5l5d1r2d1l2d1r2c15u3r1d3r1u3d3c12l1u1r1d2c14r2d1l3c8u2l1d2l1u2l1d2r2d2r1u3d3l4r7d1l7r"
    "7d1c15d5l1u5l1d5l1c8u5l1d5l1u5l1d5c0l1u7r1c8d7r6l2d1l2d1r2d1c14l3r6d1l6u1r2u1c8u2l3u3g3l1e3u1g3";
inline constexpr const char* kMenuPenguinErase =
    "c0r5d1l5d1r5l5d1r2d1l2d1r2u3r1d3r1u3d3l1u1r1d2r2d1l3u2l1d2l1u2l1d2r2d2r1u3d3l4r7d1l7r7d1d5l1u5l1"
    "d5l1u5l1d5l1u5l1d5l1u7r1d7r6l2d1l2d1r2d1l3r6d1l6u1r2u1u2l3u3g3l1e3u1g3";
