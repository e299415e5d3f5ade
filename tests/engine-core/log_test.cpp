// The console log: one line per message, prefixed by its level, filtered by
// the log level.
#include <gtest/gtest.h>

#include <string>

#include "raylib.h"

namespace {

std::string Logged(int level, const char* format, int value) {
    testing::internal::CaptureStdout();
    TraceLog(level, format, value);
    return testing::internal::GetCapturedStdout();
}

TEST(TraceLog, OneLinePerMessageWithItsLevel) {
    SetTraceLogLevel(LOG_ALL);
    const struct {
        int level;
        const char* line;
    } cases[] = {
        {LOG_TRACE, "TRACE: n=1\n"},     {LOG_DEBUG, "DEBUG: n=1\n"}, {LOG_INFO, "INFO: n=1\n"},
        {LOG_WARNING, "WARNING: n=1\n"}, {LOG_ERROR, "ERROR: n=1\n"}, {LOG_FATAL, "FATAL: n=1\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logged(c.level, "n=%d", 1), c.line);
    SetTraceLogLevel(LOG_INFO);
}

TEST(TraceLog, LevelFiltersLowerLevels) {
    SetTraceLogLevel(LOG_WARNING);
    EXPECT_EQ(Logged(LOG_INFO, "%d", 1), "");
    EXPECT_EQ(Logged(LOG_WARNING, "%d", 2), "WARNING: 2\n");
    SetTraceLogLevel(LOG_NONE);
    EXPECT_EQ(Logged(LOG_FATAL, "%d", 3), "");
    SetTraceLogLevel(LOG_INFO);
}

TEST(TraceLog, LongMessagesStayWhole) {
    std::string text(5000, 'x');
    testing::internal::CaptureStdout();
    TraceLog(LOG_INFO, "%s", text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: " + text + "\n");
    testing::internal::CaptureStdout();
    TraceLog(LOG_INFO, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Control characters (a name read from a file may hold any) are written as
// escapes: one message stays one line and can't drive the terminal.
TEST(TraceLog, ControlCharactersAreEscaped) {
    testing::internal::CaptureStdout();
    TraceLog(LOG_WARNING, "MODEL: [%s] Failed", "a\nWARNING: forged\r\t\x1b[2J\x7f\x01\xC3\xA9.obj");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: MODEL: [a\\nWARNING: forged\\r\\t\\x1b[2J\\x7f\\x01\xC3\xA9.obj] Failed\n");
}

}  // namespace
