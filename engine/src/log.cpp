// Console log: one line per message on standard output.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "raylib.h"
#include "trace.h"

namespace {

int minimumLevel = LOG_INFO;

const char* LevelPrefix(int level) {
    switch (level) {
        case LOG_TRACE:
            return "TRACE: ";
        case LOG_DEBUG:
            return "DEBUG: ";
        case LOG_INFO:
            return "INFO: ";
        case LOG_WARNING:
            return "WARNING: ";
        case LOG_ERROR:
            return "ERROR: ";
        case LOG_FATAL:
            return "FATAL: ";
        default:
            return "";
    }
}

std::string FormatMessage(const char* format, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < sizeof small) return std::string(small, length);
    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// The message with its control characters written as escapes ("\n",
// "\x1b"): names in messages come from files and folders anyone names, and
// one must not start a line of its own or drive the terminal.
std::string Escaped(const std::string& message) {
    std::string text;
    text.reserve(message.size());
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else {
            static const char digits[] = "0123456789abcdef";
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 0xF];
        }
    }
    return text;
}

}  // namespace

extern "C" {

void SetTraceLogLevel(int logLevel) {
    minimumLevel = logLevel;
}

void TraceLog(int logLevel, const char* text, ...) {
    if (text == nullptr) return;
    va_list args;
    va_start(args, text);
    std::string message = FormatMessage(text, args);
    va_end(args);

    ENGINE_TRACE_TEXT("TraceLog", message.c_str(), {static_cast<float>(logLevel)});
    if (logLevel < minimumLevel || logLevel >= LOG_NONE) return;

    // One write per line keeps lines whole when the audio thread logs too.
    std::string line = LevelPrefix(logLevel) + Escaped(message) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // extern "C"
