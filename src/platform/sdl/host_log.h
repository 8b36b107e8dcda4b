// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <ctime>

#ifdef AUGENSUMME_HOST_LOG
#include <cstdio>
#endif

namespace augensumme {

// Timing lines for the benchmarks (bench/run) on standard error, "augensumme-log WHAT N",
// in a build with AUGENSUMME_HOST_LOG defined. Otherwise these are empty and cost nothing.

// WHAT at the monotonic clock's time, in nanoseconds.
inline void LogHostMoment([[maybe_unused]] const char* what) {
#ifdef AUGENSUMME_HOST_LOG
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "augensumme-log %s %lld\n", what,
               static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
#endif
}

// How late a reading came after the rounded second changed at the half second, in ns.
inline void LogSecondChangeLateness([[maybe_unused]] std::chrono::nanoseconds into_second) {
#ifdef AUGENSUMME_HOST_LOG
  constexpr long kSecond = 1'000'000'000;
  const long late = (static_cast<long>(into_second.count()) - kSecond / 2 + kSecond) % kSecond;
  std::fprintf(stderr, "augensumme-log second-late %ld\n", late);
#endif
}

}  // namespace augensumme
