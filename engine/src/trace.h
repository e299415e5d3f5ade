// Recording of engine calls for scripted mode (see engine_script.h). Only the
// engine_scripted variant records: in the shipped engine the hooks compile to
// nothing and the recorder is not linked.
#ifndef ENGINE_TRACE_H
#define ENGINE_TRACE_H

#include <initializer_list>

#include "raylib.h"

namespace engine::trace {

#ifdef QUORLEN_ENGINE_SCRIPTED
constexpr bool Built() {
    return true;
}
#else
constexpr bool Built() {
    return false;
}
#endif

// True while scripted mode records.
bool Enabled();

void Record(const char* name, std::initializer_list<float> args = {});
void Record(const char* name, std::initializer_list<float> args, Color color);
void Record(const char* name, std::initializer_list<float> args, Color color, const char* text);
void RecordText(const char* name, const char* text, std::initializer_list<float> args = {});

}  // namespace engine::trace

// ENGINE_TRACE(name, args[, color[, text]]) and ENGINE_TRACE_TEXT(name, text[,
// args]) record one call while scripted mode records; the arguments are built
// only then. In the shipped engine the statement is discarded at compile time.
#define ENGINE_TRACE(...)                                                         \
    do {                                                                          \
        if constexpr (::engine::trace::Built()) {                                 \
            if (::engine::trace::Enabled()) ::engine::trace::Record(__VA_ARGS__); \
        }                                                                         \
    } while (false)
#define ENGINE_TRACE_TEXT(...)                                                        \
    do {                                                                              \
        if constexpr (::engine::trace::Built()) {                                     \
            if (::engine::trace::Enabled()) ::engine::trace::RecordText(__VA_ARGS__); \
        }                                                                             \
    } while (false)

#endif  // ENGINE_TRACE_H
