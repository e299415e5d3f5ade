// A file call that blocks would hang a test for good: while a HangGuard lives,
// the process ends with a clear failure (exit status 3) after `seconds`.
#ifndef QUORLEN_TESTS_HANG_GUARD_H
#define QUORLEN_TESTS_HANG_GUARD_H

#include <unistd.h>

#include <csignal>

class HangGuard {
  public:
    explicit HangGuard(unsigned seconds) {
        std::signal(SIGALRM, [](int) {
            const char message[] = "a file call blocked: it never returned\n";
            (void)!write(2, message, sizeof message - 1);
            _exit(3);
        });
        alarm(seconds);
    }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

#endif  // QUORLEN_TESTS_HANG_GUARD_H
