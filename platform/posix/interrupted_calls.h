#pragma once

// Whether another thread has interrupted this thread's blocking calls (RunningThread's
// InterruptBlockingCall): a call that then fails with EINTR has been given up, not merely
// disturbed by some other signal, and must not be tried again.
bool BlockingCallsInterrupted();

// Test seam: `hook` runs on a thread each time BlockingCallsInterrupted is about to answer false,
// which is where an interrupt that lands is spent before the blocking call it guards begins.
// Null (the default) runs nothing.
void SetInterruptCheckHook(void (*hook)());
