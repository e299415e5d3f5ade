// Small helpers shared by the scenarios of the real game: finding calls in a
// frame and driving the game from the splash into play.
#ifndef QUORLEN_TESTS_SCENARIO_SUPPORT_H
#define QUORLEN_TESTS_SCENARIO_SUPPORT_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_script.h"
#include "fixed_frame_time.h"
#include "raylib.h"

namespace support {

inline bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A call whose leading numbers are `args` (and colour, when given).
inline const script::Call* Find(const script::Frame& f, const char* name, std::vector<float> args) {
    for (const script::Call* c : f.All(name)) {
        if (c->args.size() >= args.size() && std::equal(args.begin(), args.end(), c->args.begin())) return c;
    }
    return nullptr;
}
inline bool Has(const script::Frame& f, const char* name, std::vector<float> args, Color color) {
    for (const script::Call* c : f.All(name)) {
        if (c->args.size() >= args.size() && std::equal(args.begin(), args.end(), c->args.begin()) &&
            Same(c->color, color))
            return true;
    }
    return false;
}

// Position of the first call `name` on the file `file` (the trace names sounds
// and files by their path); -1 when absent.
inline int IndexOf(const script::Frame& f, const std::string& name, const std::string& file = "") {
    for (size_t i = 0; i < f.calls.size(); i++) {
        if (f.calls[i].name == name && (file.empty() || EndsWith(f.calls[i].text, file))) return int(i);
    }
    return -1;
}
inline bool HasOn(const script::Frame& f, const std::string& name, const std::string& file) {
    return IndexOf(f, name, file) >= 0;
}

// How many times the frames play the sound loaded from `file`.
inline int SoundsPlayed(const std::vector<script::Frame>& frames, const std::string& file) {
    int count = 0;
    for (const script::Frame& f : frames)
        for (const script::Call* c : f.All("PlaySound")) count += EndsWith(c->text, file);
    return count;
}

// The names of the calls in `f` that are among `names`, in order.
inline std::vector<std::string> Only(const script::Frame& f, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const script::Call& c : f.calls) {
        for (const std::string& n : names) {
            if (c.name == n) {
                out.push_back(c.text.empty() ? n : n + " " + c.text.substr(c.text.find_last_of('/') + 1));
                break;
            }
        }
    }
    return out;
}

// Whether the calls of `f` among `names` are `expected`, in order; lists the
// calls made when they are not.
inline bool CallsAre(const script::Frame& f, const std::vector<std::string>& names,
                     const std::vector<std::string>& expected) {
    const std::vector<std::string> calls = Only(f, names);
    if (calls == expected) return true;
    for (const std::string& s : calls) std::printf("  call: %s\n", s.c_str());
    return false;
}

inline bool Shows(const script::Frame& f, const char* text) {
    return !f.WithText("DrawTextEx", text).empty();
}

inline bool IsMainMenuFrame(const script::Frame& f) {
    return !f.WithText("DrawTextEx", "PLAY").empty();
}
inline bool IsMapScreenFrame(const script::Frame& f) {
    return !f.WithText("DrawTextEx", "SELECT MAP").empty();
}

inline void Click(script::Driver& game, float x, float y) {
    game.MouseTo(x, y);
    game.HoldButton(MOUSE_BUTTON_LEFT);
}

// Holds the left button at (x, y) for one frame and lets go; returns that frame.
inline script::Frame ClickOneFrame(script::Driver& game, float x, float y) {
    Click(game, x, y);
    script::Frame pressed = game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    return pressed;
}

// Presses the left button on a drawn label, then lets go a frame later; returns
// the frame of the release (an empty frame, without stepping, when the label is
// not drawn).
inline script::Frame ClickLabel(script::Driver& game, const script::Frame& f, const char* text) {
    const std::vector<const script::Call*> labels = f.WithText("DrawTextEx", text);
    CHECK(!labels.empty());
    if (labels.empty()) return script::Frame{};
    game.MouseTo(labels.front()->args[0] + 4, labels.front()->args[1] + 4);
    game.HoldButton(MOUSE_BUTTON_LEFT);
    game.Step();
    game.ReleaseButton(MOUSE_BUTTON_LEFT);
    return game.Step();
}

// Runs the splash out and returns the first main-menu frame.
inline script::Frame StepToMenu(script::Driver& game) {
    return game.StepUntil(IsMainMenuFrame, 2000);
}

// From the main menu at 1280 x 720: PLAY, then the first map. Returns the frame
// that holds the map start and the first playing frame.
inline script::Frame StartFirstMap(script::Driver& game) {
    ClickOneFrame(game, 400, 655);  // PLAY: row at ((1280 - 700) / 2, 720 - 90), 220 x 50
    script::Frame maps = game.StepUntil(IsMapScreenFrame, 10);
    CHECK(IsMapScreenFrame(maps));
    // The first map button, (1280 / 2 - 160, 110), 320 x 50, in the menu frame
    // that reports the choice.
    ClickOneFrame(game, 640, 135);
    return game.Step();  // the map start runs after that frame's poll
}

}  // namespace support

#endif  // QUORLEN_TESTS_SCENARIO_SUPPORT_H
