// A bound on a test's time: a page that loops for ever inside itself (a missing slice test on a
// loop's edge) would otherwise hold the whole test run until ctest's own limit. Ends the process
// with a message when the time is up.
#pragma once

namespace xlat {

// Arms the watchdog for `seconds` from now; 0 disarms it.
void watchdog(unsigned seconds);

}  // namespace xlat
