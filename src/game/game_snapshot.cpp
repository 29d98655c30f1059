#include "game/game_snapshot.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/enemies_beams.h"

// The structured bindings below name every member of their struct, in order:
// a member added to one of these structs stops this file compiling until it
// is named here, and so copied and hashed (or said to be left out).

namespace {

// FNV-1a over the bytes of each value in turn.
class Hasher {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  uint64_t result() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

template <typename T>
  requires std::is_arithmetic_v<T>
void add(Hasher& h, T v) {
  h.bytes(&v, sizeof v);
}
void add(Hasher& h, Single v) { add(h, v.bits()); }
void add(Hasher& h, const std::string& text) {
  add(h, text.size());
  h.bytes(text.data(), text.size());
}
template <typename... T>
void addAll(Hasher& h, const T&... values) {
  (add(h, values), ...);
}

void add(Hasher& h, const EnemySlot& slot) {
  const auto& [x, y, vx, vy, state] = slot;
  addAll(h, x, y, vx, vy, state);
}
void add(Hasher& h, const BeamSlot& slot) {
  const auto& [x, top, bottom, ends] = slot;
  addAll(h, x, top, bottom, ends);
}
template <typename T, size_t N>
void add(Hasher& h, const std::array<T, N>& values) {
  for (const T& v : values) add(h, v);
}
void add(Hasher& h, const EnemyTable& table) {
  const auto& [slots] = table;
  add(h, slots);
}
void add(Hasher& h, const ObjectTable& table) {
  const auto& [slots] = table;
  add(h, slots);
}

void add(Hasher& h, const GameLoopState& loop) {
  const auto& [targetSpeedX, keyHoldTimer, jumpRequest, flyingMode, sideCheckCounter, saveGraceFrames, saveCooldown,
               contactTiles, typedKeys, beamRed, beamRamp, levelChanged, frameRateShown, frameCount, countStart, drawnX,
               drawnY] = loop;
  addAll(h, targetSpeedX, keyHoldTimer, jumpRequest, flyingMode, sideCheckCounter, saveGraceFrames, saveCooldown,
         contactTiles, typedKeys, beamRed, beamRamp, levelChanged, frameRateShown, frameCount, countStart, drawnX,
         drawnY);
}

void add(Hasher& h, const GameState& state) {
  const auto& [playerX, playerY, scrollColumn, speedX, speedY, levelNumber] = state;
  addAll(h, playerX, playerY, scrollColumn, speedX, speedY, levelNumber);
}

void add(Hasher& h, const Machine::Moment& moment) {
  const auto& [now, lastRetrace, keyboard, sound, randomState] = moment;
  addAll(h, now, lastRetrace, randomState, keyboard.scanCode(), keyboard.waiting().size());
  for (const Keyboard::Waiting& key : keyboard.waiting()) addAll(h, key.asKey, key.asText);
  const auto& [music, entries] = sound;
  const auto& [foreground, octave] = music;
  addAll(h, foreground, octave);
  // Entries that have finished by now change nothing: the queue drops them
  // whenever it next looks.
  const int64_t tick = soundTickAt(now);
  for (const SoundEntry& e : entries) {
    if (e.endTick() > tick) addAll(h, e.hz, e.ticks, e.startTick);
  }
}

// The bytes of a block image: its 4-byte size header and its pixels.
size_t imageSize(const uint8_t* image) {
  return 4 + static_cast<size_t>((image[0] | (image[1] << 8)) / 8) * static_cast<size_t>(image[2] | (image[3] << 8));
}

// Where in EnemyBackdrops the block of each enemy on the screen starts.
std::vector<size_t> shownBackdrops(const EnemyTable& enemies, const BlockStore& store) {
  std::vector<size_t> offsets;
  for (int slot = 1; slot <= static_cast<int>(enemies.slots.size()); ++slot) {
    if (enemies.slots[static_cast<size_t>(slot - 1)].state > 0) {
      offsets.push_back(static_cast<size_t>(enemyBackdropCell(slot)) * static_cast<size_t>(store.cellBytes()));
    }
  }
  return offsets;
}

// Hands each value of a session that is copied whole to `copy`, with its
// place in the snapshot. The machine's moment, the level's rows and the
// enemies' backdrops are taken apart by the callers.
template <typename Session, typename Snapshot, typename Copy>
void eachValue(Session& session, Snapshot& s, Copy copy) {
  // Left out: the display and the block stores (only drawn), the position
  // (worked out again in every frame before it is read).
  auto& [program, machine, display, state, loop, position, heroBackdrop, shiftStore] = session;
  // Left out: what start-up sets and play only reads (the screens, the sound
  // mode, the level file's name, the menu penguins, the constants, the
  // sprites, the frame runner).
  auto& [programMachine, screens, soundMode, levelFileName, levelStore, menuPenguinDraw, menuPenguinErase, constants, enemies,
         objects, sprites, enemyBackdrops, cheatLength, frameRunner] = program;
  copy(enemies, s.enemies);
  copy(objects, s.objects);
  copy(cheatLength, s.cheatLength);
  copy(loop, s.loop);
  copy(state, s.state);
}

}  // namespace

GameSnapshot takeSnapshot(const GameSession& session) {
  GameSnapshot s;
  s.machine = session.machine.moment();
  s.level.resize(LevelStore::kRows * LevelStore::kColumns);
  for (int r = 1; r <= LevelStore::kRows; ++r) {
    const std::string& row = session.program.levelStore.row(r);
    std::memcpy(s.level.data() + (r - 1) * LevelStore::kColumns, row.data(), LevelStore::kColumns);
  }
  eachValue(session, s, [](const auto& live, auto& kept) { kept = live; });
  const std::vector<uint8_t>& backdrops = session.program.enemyBackdrops.bytes();
  for (size_t offset : shownBackdrops(s.enemies, session.program.enemyBackdrops)) {
    const auto image = backdrops.begin() + static_cast<long>(offset);
    s.enemyBackdrops.insert(s.enemyBackdrops.end(), image, image + static_cast<long>(imageSize(&*image)));
  }
  return s;
}

void restoreSnapshot(GameSession& session, const GameSnapshot& s) {
  session.machine.returnTo(s.machine);
  for (int r = 1; r <= LevelStore::kRows; ++r) {
    session.program.levelStore.row(r).assign(s.level.data() + (r - 1) * LevelStore::kColumns, LevelStore::kColumns);
  }
  eachValue(session, s, [](auto& live, const auto& kept) { live = kept; });
  std::vector<uint8_t>& backdrops = session.program.enemyBackdrops.bytes();
  size_t from = 0;
  for (size_t offset : shownBackdrops(s.enemies, session.program.enemyBackdrops)) {
    const size_t size = imageSize(&s.enemyBackdrops[from]);
    std::copy_n(s.enemyBackdrops.begin() + static_cast<long>(from), size, backdrops.begin() + static_cast<long>(offset));
    from += size;
  }
}

uint64_t snapshotHash(const GameSnapshot& s) {
  const auto& [machine, level, enemies, objects, enemyBackdrops, cheatLength, loop, state] = s;
  Hasher h;
  add(h, machine);
  add(h, std::hash<std::string_view>{}(std::string_view(level.data(), level.size())));  // far quicker than byte by byte
  addAll(h, enemies, objects, cheatLength, loop, state);  // not the backdrops: they are only drawn
  return h.result();
}
