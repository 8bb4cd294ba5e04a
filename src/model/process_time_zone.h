#pragma once

// Pins the process to the time zone the system has at start-up.
//
// With TZ unset, the C library re-reads /etc/localtime for every local-time conversion,
// and loading a large library converts tens of thousands of dates: pinning the zone
// makes opening the library more than twice as fast. The price is that a change of the
// system's zone is noticed at the next start, as most desktop applications do anyway.
void pinLocalTimeZone();
