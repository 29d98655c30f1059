#pragma once

// TileCodes (character code - 49) that the level code and the game share.
namespace tile {
inline constexpr int kWall = 0;
inline constexpr int kCrumble = 2;
inline constexpr int kSpring = 3;
inline constexpr int kEnemyStart = 4;
inline constexpr int kSavePoint = 5;
inline constexpr int kLowerEmitter = 9;
inline constexpr int kUpperEmitter = 10;
inline constexpr int kBooster = 11;
inline constexpr int kDeadly = 12;
inline constexpr int kGoal = 13;
inline constexpr int kImageCount = 15;     // codes 0 to 14 have tile images
inline constexpr int kFirstUndrawn = 100;  // codes from here on are not drawn
inline constexpr int kCrumbling = 100;     // a crumble block once landed on counts up from here
}  // namespace tile
