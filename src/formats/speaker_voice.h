#pragma once

// How the speaker sounds, as the player chooses in settings.ini (`speaker`):
// the clean band-limited square, or voiced like a small PC speaker.
enum class SpeakerVoice { Clean, Pc };
