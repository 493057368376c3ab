/*
 * Enter and Leave drive one non-recursive std::mutex, so a thread must never nest Enter.
 */
#include "platform/lock.h"

#include <mutex>

struct Lock::Impl {
  std::mutex mutex;
};

Lock::Lock() : impl_(std::make_unique<Impl>()) {}
Lock::~Lock() = default;

void Lock::Enter() { impl_->mutex.lock(); }
void Lock::Leave() { impl_->mutex.unlock(); }
