/*
 * Ends the process with a message once the armed alarm fires.
 */
#include "watchdog.h"

#include <csignal>
#include <unistd.h>

namespace xlat {

namespace {

void expired(int) {
    // The handler uses only write and _exit, which, unlike stdio and exit, may be called inside a
    // signal handler.
    static const char message[] =
        "\nwatchdog: the test ran out of time (a page call that never returns, or a run that never ends)\n";
    (void)!write(2, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

void watchdog(unsigned seconds) {
    std::signal(SIGALRM, expired);
    alarm(seconds);
}

}  // namespace xlat
