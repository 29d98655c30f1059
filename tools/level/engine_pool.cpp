/*
 * Keeps several copies of the program at the start of their game loop and spreads frame jobs over
 * them. The constructor starts one thread per Engine and blocks until each has reported through
 * entered or failed. Inside the program, runFrames hands the engine's thread to serve, where it
 * stays until the destructor sets closing_. forEach publishes a job under mutex_ and raises
 * generation_; the serving engines draw indexes from next_ until none is left, and the last to
 * finish wakes the caller.
 */
#include "engine_pool.h"

#include <array>
#include <new>

#include "app/run_program.h"
#include "game/game_loop.h"
#include "game/hero_movement.h"
#include "platform/game_error.h"
#include "solver_host.h"

namespace {

constexpr VirtualTime kMenuTime = 3600 * kSecond;  // the most the program may take to reach the game
constexpr VirtualTime kFrameTime = 3 * kSecond;    // a frame that takes longer waits for a key
constexpr VirtualTime kClosingTime = 8 * kSecond;  // a save screen closes within this after Esc
constexpr std::array<VirtualTime, 3> kEscapeDelays = {1 * kSecond, 2 * kSecond, 4 * kSecond};

}  // namespace

class EnginePool::Engine : public FrameRunner, public FrameStepper {
 public:
  Engine(EnginePool& pool, ProgramStart start, std::optional<int> soundMode)
      : pool_(pool), start_(std::move(start)), soundMode_(soundMode) {
    // The program calls back into this object through a raw pointer, so an Engine must keep its
    // address; the pool holds each one by unique_ptr.
    start_.frameRunner = this;
  }

  // The engine's thread: the program from its start, as frostopia2 runs it.
  void run() {
    const ProgramEnd end = runProgramOn(host_, start_);
    // session_ is set only by runFrames, which has then already reported through entered. Calling
    // failed as well would count this engine twice in arrived_.
    if (session_) return;  // the game loop was reached, and the pool closed it
    if (end.error) {
      pool_.failed("the game stopped with error " + std::to_string(end.error));
    } else if (end.status == exit_status::kTimeLimit) {
      pool_.failed("the menus did not lead into the game");
    } else {
      pool_.failed("the program ended with status " + std::to_string(end.status) + " before the game started");
    }
  }

  GameEnd runFrames(GameSession& session) override {
    session_ = &session;
    // Set before the snapshot, so that the entry snapshot already holds the chosen mode.
    if (soundMode_) session.program.soundMode = *soundMode_;
    pool_.entered(takeSnapshot(session), session.program.levelFileName);
    pool_.serve(*this);
    session.machine.exitProgram(0);
  }

  // Tries the frame plainly first, then up to three times with Esc added. For a frame starting at
  // 10 s the first deadline is 13 s; the retries give Esc at 11, 12 and 14 s, with deadlines at
  // 19, 20 and 22 s. A game error counts as a finished try and is not repeated.
  FrameStep step(const GameSnapshot& from, Move move) override {
    FrameStep result;
    const VirtualTime at = from.machine.now;
    const std::vector<KeyEvent> input = eventsForMove(move, from.machine.keyboard.scanCode(), at);
    if (run(from, input, at + kFrameTime, result)) return result;
    for (VirtualTime delay : kEscapeDelays) {
      std::vector<KeyEvent> events = input;
      for (KeyEvent& e : escapeEvents(move, at + delay)) events.push_back(e);
      if (run(from, events, at + delay + kClosingTime, result)) return result;
    }
    result.stuck = true;
    return result;
  }

 private:
  // One try of a frame; false when it ran past the deadline.
  bool run(const GameSnapshot& from, const std::vector<KeyEvent>& events, VirtualTime deadline,
           FrameStep& result) {
    // Each try starts from the same snapshot, so nothing of an overrun try carries into the next.
    restoreSnapshot(*session_, from);
    session_->machine.setScript(scriptEvents(events));
    host_.setFrameDeadline(deadline);
    try {
      result.end = runFrame(*session_);
    } catch (const FrameOverrun&) {
      // The result is still untouched here, so step can pass the same one to the next try.
      return false;
    } catch (const GameError& e) {
      result.error = e.number;
    } catch (const ProgramExit&) {
      result.error = error::kIllegalFunctionCall;
    } catch (const std::bad_alloc&) {
      result.error = error::kOutOfMemory;
    }
    result.events = events;
    result.endTime = session_->machine.now();
    if (result.playing()) {
      result.after = takeSnapshot(*session_);
      // Nothing after the scan-code read probes the feet again.
      result.mayJump = mayJump(*session_);
    }
    return true;
  }

  EnginePool& pool_;
  ProgramStart start_;
  std::optional<int> soundMode_;
  SolverHost host_{kMenuTime};
  GameSession* session_ = nullptr;
};

EnginePool::EnginePool(const ProgramStart& start, int engines, std::optional<int> soundMode) {
  for (int i = 0; i < engines; ++i) engines_.push_back(std::make_unique<Engine>(*this, start, soundMode));
  for (auto& engine : engines_) threads_.emplace_back([e = engine.get()] { e->run(); });
  std::unique_lock lock(mutex_);
  // Failed engines count as arrived too, so one that never reaches the game does not block the
  // constructor.
  done_.wait(lock, [&] { return arrived_ == engines; });
}

EnginePool::~EnginePool() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  // The threads use the engines, the mutex and the conditions, so they are joined before any
  // member is destroyed.
  for (std::thread& t : threads_) t.join();
}

void EnginePool::entered(const GameSnapshot& entry, const std::string& levelFileName) {
  std::lock_guard lock(mutex_);
  if (!entry_) {
    entry_ = entry;
    levelFileName_ = levelFileName;
  } else if (snapshotHash(*entry_) != snapshotHash(entry)) {
    // Snapshots move freely between engines, which needs all of them to start alike. entry_ stays
    // set in this case, so failure_ has to be looked at as well.
    failure_ = "the engines reached the game in different states";
  }
  ++arrived_;
  done_.notify_all();
}

void EnginePool::failed(const std::string& why) {
  std::lock_guard lock(mutex_);
  failure_ = why;
  ++arrived_;
  done_.notify_all();
}

void EnginePool::serve(FrameStepper& stepper) {
  uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return closing_ || generation_ != seen; });
    if (closing_) return;
    // Remembering the generation keeps an engine from waking again for a batch it has already
    // worked through.
    seen = generation_;
    size_t mine = 0;
    while (next_ < count_) {
      const size_t i = next_++;
      // The lock is dropped only while a job runs, which lets the frames run in parallel.
      lock.unlock();
      (*job_)(stepper, i);
      lock.lock();
      ++mine;
    }
    // Added only after this engine's own jobs are done, so finished_ cannot reach count_ while one
    // is still running. An engine that wakes late finds next_ at count_ and adds 0, without
    // touching job_.
    finished_ += mine;
    if (finished_ == count_) done_.notify_all();
  }
}

// Takes one caller at a time, since the batch lives in shared members, and needs at least one
// engine in serve to get done. Keeping a pointer to the job is enough because the call blocks
// until the batch ends.
void EnginePool::forEach(size_t count, const std::function<void(FrameStepper&, size_t)>& job) {
  if (count == 0) return;
  std::unique_lock lock(mutex_);
  job_ = &job;
  count_ = count;
  next_ = 0;
  finished_ = 0;
  ++generation_;
  wake_.notify_all();
  done_.wait(lock, [&] { return finished_ == count_; });
  job_ = nullptr;
}
