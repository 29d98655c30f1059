#pragma once

// What the player chose for the game's sound.
enum class SoundChoice { Speaker, Silent };
