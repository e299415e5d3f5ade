// Recording of engine calls for scripted mode (see engine_script.h).
#ifndef ENGINE_TRACE_H
#define ENGINE_TRACE_H

#include <initializer_list>

#include "raylib.h"

namespace engine::trace {

// True while scripted mode records; check it before building arguments.
bool Enabled();

void Record(const char* name, std::initializer_list<float> args = {});
void Record(const char* name, std::initializer_list<float> args, Color color);
void Record(const char* name, std::initializer_list<float> args, Color color, const char* text);
void RecordText(const char* name, const char* text, std::initializer_list<float> args = {});

}  // namespace engine::trace

#endif  // ENGINE_TRACE_H
