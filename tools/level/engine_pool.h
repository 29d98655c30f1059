#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frame_input.h"
#include "game/game_end.h"
#include "game/game_snapshot.h"
#include "app/run_program.h"

// What one frame of play did.
struct FrameStep {
  GameEnd end = GameEnd::None;
  bool stuck = false;  // the frame waited for a key that Esc did not give
  int error = 0;       // a game error ended the frame
  GameSnapshot after;  // the moment at the end of the frame (when it ended with None)
  VirtualTime endTime = 0;
  bool mayJump = false;  // the up arrow would have asked for a jump in this frame
  std::vector<KeyEvent> events;  // the key events the frame was given
  bool playing() const { return end == GameEnd::None && !stuck && error == 0; }
};

// Runs frames of one engine; used on that engine's own thread.
class FrameStepper {
 public:
  virtual ~FrameStepper() = default;
  // The frame after `from` with `move`. A frame that opens a save screen is
  // run again with Esc given after a pause.
  virtual FrameStep step(const GameSnapshot& from, Move move) = 0;
};

// Copies of the whole program, each on its own thread, each run from the
// program's start as `start` says (through the menus by a play script, or
// straight into one level) into the game loop, where they wait to run frames
// from any snapshot they are handed.
class EnginePool {
 public:
  // With `soundMode` the game loop is played in that sound mode, whatever
  // SOUND.CFG says (it makes no difference before the game loop's first frame
  // when no menu is played).
  EnginePool(const ProgramStart& start, int engines, std::optional<int> soundMode = {});
  ~EnginePool();
  EnginePool(const EnginePool&) = delete;
  EnginePool& operator=(const EnginePool&) = delete;

  // The moment before the game loop's first frame; nothing when the program
  // never got there (then failure() says why).
  const std::optional<GameSnapshot>& entry() const { return entry_; }
  const std::string& failure() const { return failure_; }
  const std::string& levelFileName() const { return levelFileName_; }
  int size() const { return static_cast<int>(threads_.size()); }

  // job(stepper, i) for every i below count, spread over the engines; returns
  // when all are done.
  void forEach(size_t count, const std::function<void(FrameStepper&, size_t)>& job);

  class Engine;

 private:
  friend class Engine;
  void entered(const GameSnapshot& entry, const std::string& levelFileName);
  void failed(const std::string& why);
  // The engine's service loop: returns when the pool is being closed.
  void serve(FrameStepper& stepper);

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<Engine>> engines_;
  int arrived_ = 0;
  std::optional<GameSnapshot> entry_;
  std::string levelFileName_;
  std::string failure_;
  bool closing_ = false;
  uint64_t generation_ = 0;
  const std::function<void(FrameStepper&, size_t)>* job_ = nullptr;
  size_t count_ = 0, next_ = 0, finished_ = 0;
};
