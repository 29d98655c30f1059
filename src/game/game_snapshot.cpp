#include "game/game_snapshot.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "game/enemies_beams.h"

namespace {

// FNV-1a over the bytes of each value in turn.
class Hasher {
 public:
  void bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void real(Single s) { value(s.bits()); }
  void text(std::string_view s) {
    value(s.size());
    mix(std::hash<std::string_view>{}(s));
  }
  void mix(uint64_t v) { value(v); }
  uint64_t result() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

void hashLoop(Hasher& h, const GameLoopState& loop) {
  for (Single s : {loop.targetSpeedX, loop.keyHoldTimer, loop.beamRed, loop.beamRamp, loop.countStart,
                   loop.drawnX, loop.drawnY}) {
    h.real(s);
  }
  for (int v : {int{loop.jumpRequest}, int{loop.flyingMode}, loop.sideCheckCounter, loop.saveGraceFrames,
                loop.saveCooldown, int{loop.levelChanged}, int{loop.frameRateShown}, loop.frameCount}) {
    h.value(v);
  }
  for (int v : loop.contactTiles) h.value(v);
  h.text(loop.typedKeys);
}

void hashMachine(Hasher& h, const Machine::Moment& m) {
  h.value(m.now);
  h.value(m.lastRetrace);
  h.value(m.randomState);
  h.value(m.keyboard.scanCode());
  h.value(m.keyboard.waiting().size());
  for (const Keyboard::Waiting& key : m.keyboard.waiting()) {
    h.text(key.asKey);
    h.text(key.asText);
  }
  h.value(m.sound.music.foreground);
  h.value(m.sound.music.octave);
  // Entries that have finished by now change nothing: the queue drops them
  // whenever it next looks.
  const int64_t tick = soundTickAt(m.now);
  for (const SoundEntry& e : m.sound.entries) {
    if (e.endTick() <= tick) continue;
    h.value(e.hz);
    h.value(e.ticks);
    h.value(e.startTick);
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

// Hands each kept value of a session to `copy` with its place in the snapshot.
template <typename Session, typename Snapshot, typename Copy>
void eachValue(Session& session, Snapshot& s, Copy copy) {
  copy(session.program.enemies, s.enemies);
  copy(session.program.objects, s.objects);
  copy(session.program.cheatLength, s.cheatLength);
  copy(session.loop, s.loop);
  copy(session.position, s.position);
  copy(session.state, s.state);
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
  Hasher h;
  hashMachine(h, s.machine);
  h.text(std::string_view(s.level.data(), s.level.size()));
  for (const EnemySlot& e : s.enemies.slots) {
    for (Single v : {e.x, e.y, e.vx, e.vy, e.state}) h.real(v);
  }
  for (const BeamSlot& b : s.objects.slots) {
    for (int16_t v : {b.x, b.top, b.bottom, b.ends}) h.value(v);
  }
  h.value(s.cheatLength);
  hashLoop(h, s.loop);
  const GameState& g = s.state;
  for (Single v : {g.playerX, g.playerY, g.scrollColumn, g.speedX, g.speedY, g.levelNumber}) h.real(v);
  return h.result();
}
