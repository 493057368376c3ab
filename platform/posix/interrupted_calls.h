#pragma once

// Whether another thread has interrupted this thread's blocking calls (RunningThread's
// InterruptBlockingCall): a call that then fails with EINTR has been given up, not merely
// disturbed by some other signal, and must not be tried again.
bool BlockingCallsInterrupted();
