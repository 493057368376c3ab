#pragma once

// The calling thread's scheduling priority, as the tests of the workers and of the thread that
// starts them read it.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>

#include <thread>
#endif

// How urgently the calling thread runs, higher for more: Windows' thread priority, or the POSIX
// nice value negated.
inline int OwnPriority() {
#ifdef _WIN32
  return GetThreadPriority(GetCurrentThread());
#else
  return -getpriority(PRIO_PROCESS, gettid());
#endif
}

// Whether this process may raise a thread above normal: Windows always lets it; on POSIX only a
// user allowed to lower nice values may.
inline bool MayRaisePriority() {
#ifdef _WIN32
  return true;
#else
  bool allowed = false;
  std::thread probe(
      [&] { allowed = setpriority(PRIO_PROCESS, gettid(), -OwnPriority() - 1) == 0; });
  probe.join();
  return allowed;
#endif
}
