#include "platform/lock.h"

#include <windows.h>

// A critical section rather than std::mutex: the win32 thread model of MinGW has no std::mutex.
struct Lock::Impl {
  Impl() { InitializeCriticalSection(&section); }
  ~Impl() { DeleteCriticalSection(&section); }
  CRITICAL_SECTION section;
};

Lock::Lock() : impl_(std::make_unique<Impl>()) {}
Lock::~Lock() = default;

void Lock::Enter() { EnterCriticalSection(&impl_->section); }
void Lock::Leave() { LeaveCriticalSection(&impl_->section); }
