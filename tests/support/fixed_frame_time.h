// The frame time every scripted test starts with, for all tests alike: a
// file-scope object sets it before main runs, so that the very first frame
// already has it. Tests that change it later call script::SetFrameTime.
#ifndef QUORLEN_TESTS_FIXED_FRAME_TIME_H
#define QUORLEN_TESTS_FIXED_FRAME_TIME_H

#include "engine_script.h"

namespace support {

struct FixedFrameTime {
    explicit FixedFrameTime(float seconds) { script::SetFrameTime(seconds); }
};

}  // namespace support

#endif  // QUORLEN_TESTS_FIXED_FRAME_TIME_H
