#pragma once

#include <array>
#include <string>

#include "platform/single.h"

// The game loop's own values: created at entry, dropped at the return.
struct GameLoopState {
  Single targetSpeedX;       // speedX eases toward this
  Single keyHoldTimer;       // 1 after a left or right arrow, falls by 0.05 a frame
  bool jumpRequest = false;  // carried out in the next frame
  bool flyingMode = false;
  int sideCheckCounter = 0;
  int saveGraceFrames = 100;
  int saveCooldown = 0;
  std::array<int, 11> contactTiles{};  // indexes 1 to 8 used
  std::string typedKeys;               // the last six typed characters
  Single beamRed, beamRamp;            // colour cycle of palette entry 254
  bool levelChanged = false;
  bool frameRateShown = false;
  int frameCount = 0;
  Single countStart;
  Single drawnX, drawnY;  // where the hero was drawn this frame

  bool operator==(const GameLoopState&) const = default;
};
