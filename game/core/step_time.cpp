#include "core/step_time.h"

#include "raylib.h"

float StepTime(void) {
    const float frameTime = GetFrameTime();
    return frameTime < MAX_STEP_SECONDS ? frameTime : MAX_STEP_SECONDS;
}
