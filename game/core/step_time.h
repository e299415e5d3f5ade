// The game's time step: the one frame time that every time-based update of a
// frame uses (splash, movement, web hook, camera blends, timers, cooldowns).
#ifndef QUORLEN_CORE_STEP_TIME_H
#define QUORLEN_CORE_STEP_TIME_H

// Longer than a frame at the lowest selectable rate (30 per second gives
// 0.0333 s), so ordinary frames are never cut; a stalled frame (a map load, a
// busy machine, a stopped process) advances the game by this much and no more.
constexpr float MAX_STEP_SECONDS = 0.05f;

// GetFrameTime, capped at MAX_STEP_SECONDS.
float StepTime(void);

#endif  // QUORLEN_CORE_STEP_TIME_H
