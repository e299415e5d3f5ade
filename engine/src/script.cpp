// Scripted mode: the scenario thread, the lockstep hand-off at every poll, the
// recording of engine calls and the checks (engine_script.h, trace.h).
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine_script.h"
#include "script_mode.h"
#include "trace.h"

namespace {

struct Scenario {
    const char* name = nullptr;
    void (*body)(script::Driver&) = nullptr;
};

// Everything the game's main thread and the scenario thread share. Built on
// first use so that registrations in other files' static objects find it.
struct Lockstep {
    std::mutex mutex;
    std::condition_variable changed;

    Scenario scenario;
    std::thread thread;
    bool started = false;
    bool scenarioDone = false;  // the scenario body has returned

    script::Frame recording;          // calls since the last poll
    std::deque<script::Frame> ready;  // handed over, not yet taken by Step
    int presentedCount = 0;           // polls reached by the game
    int released = 0;                 // polls with a lower index may finish
    int releaseOnNextStep = 0;        // set when Step hands out a presented frame
    bool gameEnded = false;           // CloseWindow has run (or the process is ending)

    engine::script_mode::PollInput pending;  // what the next poll will see
    float frameTimeNext = 1.0f / 60.0f;
    float frameTimeNow = 1.0f / 60.0f;
    double clock = 0.0;
};

Lockstep& State() {
    static Lockstep* state = new Lockstep;  // never destroyed: read until the process ends
    return *state;
}

bool scriptedMode = false;  // set during static initialisation, before any thread
std::atomic<int> checksPassed{0};
std::atomic<int> checksFailed{0};

void RunScenario() {
    Lockstep& s = State();
    script::Driver driver;
    try {
        s.scenario.body(driver);
    } catch (const std::exception& e) {
        std::printf("scenario \"%s\" threw: %s\n", s.scenario.name, e.what());
        ++checksFailed;
    } catch (...) {
        std::printf("scenario \"%s\" threw\n", s.scenario.name);
        ++checksFailed;
    }
    std::lock_guard lock(s.mutex);
    s.scenarioDone = true;
    s.changed.notify_all();
}

void StartScenarioLocked(Lockstep& s) {
    if (s.started || s.scenario.body == nullptr) return;
    s.started = true;
    s.thread = std::thread(RunScenario);
}

void FinishAtExit() {
    Lockstep& s = State();
    {
        std::lock_guard lock(s.mutex);
        // A game that never closed its window: the scenario's steps now end.
        s.gameEnded = true;
        StartScenarioLocked(s);
        s.changed.notify_all();
    }
    if (s.thread.joinable() && s.thread.get_id() != std::this_thread::get_id()) s.thread.join();
    int failed = checksFailed.load();
    std::printf("%d passed, %d failed\n", checksPassed.load(), failed);
    std::fflush(stdout);
    if (failed > 0) _exit(1);
}

void RegisterExitSummary() {
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(FinishAtExit); });
}

void Append(script::Call call) {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    s.recording.calls.push_back(std::move(call));
}

script::Frame CloseRecordingLocked(Lockstep& s, bool presented) {
    script::Frame frame = std::move(s.recording);
    s.recording = script::Frame{};
    frame.index = s.presentedCount;
    frame.presented = presented;
    frame.frameTime = s.frameTimeNow;
    return frame;
}

}  // namespace

// ---------------------------------------------------------------- trace.h
namespace engine::trace {

bool Enabled() {
    return scriptedMode;
}

void Record(const char* name, std::initializer_list<float> args) {
    Append({name, args, {0, 0, 0, 0}, {}});
}

void Record(const char* name, std::initializer_list<float> args, Color color) {
    Append({name, args, color, {}});
}

void Record(const char* name, std::initializer_list<float> args, Color color, const char* text) {
    Append({name, args, color, text != nullptr ? text : ""});
}

void RecordText(const char* name, const char* text, std::initializer_list<float> args) {
    Append({name, args, {0, 0, 0, 0}, text != nullptr ? text : ""});
}

}  // namespace engine::trace

// ---------------------------------------------------------------- engine side
namespace engine::script_mode {

bool Active() {
    return scriptedMode;
}

float FrameTime() {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    return s.frameTimeNow;
}

double Time() {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    return s.clock;
}

PollInput HandOff() {
    Lockstep& s = State();
    std::unique_lock lock(s.mutex);
    script::Frame frame = CloseRecordingLocked(s, true);
    s.clock += frame.frameTime;
    ++s.presentedCount;
    if (!s.scenarioDone) s.ready.push_back(std::move(frame));
    StartScenarioLocked(s);
    s.changed.notify_all();

    // Blocked here while the scenario looks at the frame and sets the input.
    s.changed.wait(lock, [&] { return s.scenarioDone || s.released >= s.presentedCount; });

    PollInput input = s.pending;
    s.pending.moveTo = false;
    s.pending.by = {0, 0};
    s.pending.close = false;
    // A scenario that has finished closes the game as the close button would.
    if (s.scenarioDone) input.close = true;
    s.frameTimeNow = s.frameTimeNext;
    return input;
}

void WindowClosed() {
    Lockstep& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.gameEnded) return;
        script::Frame frame = CloseRecordingLocked(s, false);
        if (!s.scenarioDone) s.ready.push_back(std::move(frame));
        s.gameEnded = true;
        StartScenarioLocked(s);
        s.changed.notify_all();
    }
    if (s.thread.joinable() && s.thread.get_id() != std::this_thread::get_id()) s.thread.join();
}

}  // namespace engine::script_mode

// ---------------------------------------------------------------- engine_script.h
namespace script {

bool Frame::Has(const std::string& name) const {
    return First(name) != nullptr;
}

int Frame::Count(const std::string& name) const {
    int count = 0;
    for (const Call& call : calls) count += call.name == name;
    return count;
}

const Call* Frame::First(const std::string& name) const {
    for (const Call& call : calls)
        if (call.name == name) return &call;
    return nullptr;
}

const Call* Frame::Last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<const Call*> Frame::All(const std::string& name) const {
    std::vector<const Call*> found;
    for (const Call& call : calls)
        if (call.name == name) found.push_back(&call);
    return found;
}

std::vector<const Call*> Frame::WithText(const std::string& name, const std::string& text) const {
    std::vector<const Call*> found;
    for (const Call& call : calls)
        if (call.name == name && call.text == text) found.push_back(&call);
    return found;
}

namespace {

template <typename Change>
void ChangePending(Change change) {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    change(s.pending);
}

bool ValidKey(int key) {
    return key >= 0 && key < engine::input::KEY_COUNT;
}
bool ValidButton(int button) {
    return button >= 0 && button < engine::input::BUTTON_COUNT;
}

}  // namespace

void Driver::Hold(int key) {
    if (ValidKey(key)) ChangePending([&](auto& p) { p.keys[key] = true; });
}

void Driver::Release(int key) {
    if (ValidKey(key)) ChangePending([&](auto& p) { p.keys[key] = false; });
}

void Driver::HoldButton(int button) {
    if (ValidButton(button)) ChangePending([&](auto& p) { p.buttons[button] = true; });
}

void Driver::ReleaseButton(int button) {
    if (ValidButton(button)) ChangePending([&](auto& p) { p.buttons[button] = false; });
}

void Driver::MouseTo(float x, float y) {
    ChangePending([&](auto& p) {
        p.moveTo = true;
        p.to = {x, y};
        p.by = {0, 0};
    });
}

void Driver::MouseBy(float dx, float dy) {
    ChangePending([&](auto& p) {
        p.by.x += dx;
        p.by.y += dy;
    });
}

void Driver::RequestClose() {
    ChangePending([](auto& p) { p.close = true; });
}

void Driver::SetFrameTime(float seconds) {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    s.frameTimeNext = seconds > 0.0f ? seconds : 0.0f;
}

Frame Driver::Step() {
    Lockstep& s = State();
    std::unique_lock lock(s.mutex);
    // The game waits at the poll of the frame handed out last; let it finish
    // that poll and run up to its next one.
    s.released = s.releaseOnNextStep;
    s.changed.notify_all();
    s.changed.wait(lock, [&] { return !s.ready.empty() || s.gameEnded; });
    if (s.ready.empty()) return Frame{};
    Frame frame = std::move(s.ready.front());
    s.ready.pop_front();
    // The game stays blocked at the poll of this frame until the next Step.
    if (frame.presented) s.releaseOnNextStep = frame.index + 1;
    return frame;
}

std::vector<Frame> Driver::Steps(int count) {
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i) frames.push_back(Step());
    return frames;
}

Frame Driver::StepUntil(const std::function<bool(const Frame&)>& done, int limit) {
    Frame frame;
    for (int i = 0; i < limit; ++i) {
        frame = Step();
        if (done(frame)) return frame;
    }
    return frame;
}

bool Driver::Ended() const {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    return s.gameEnded;
}

Registration::Registration(const char* name, void (*body)(Driver&)) {
    Lockstep& s = State();
    if (s.scenario.body != nullptr) {
        std::printf("more than one scenario registered; \"%s\" is ignored\n", name);
        ++checksFailed;
        RegisterExitSummary();
        return;
    }
    s.scenario = {name, body};
    scriptedMode = true;
    RegisterExitSummary();
}

void SetFrameTime(float seconds) {
    Lockstep& s = State();
    std::lock_guard lock(s.mutex);
    s.frameTimeNext = s.frameTimeNow = seconds > 0.0f ? seconds : 0.0f;
}

void Check(bool ok, const char* expression, const char* file, int line) {
    RegisterExitSummary();
    if (ok) {
        ++checksPassed;
        return;
    }
    ++checksFailed;
    std::printf("%s:%d: CHECK failed: %s\n", file, line, expression);
    std::fflush(stdout);
}

int Failures() {
    return checksFailed.load();
}

}  // namespace script
