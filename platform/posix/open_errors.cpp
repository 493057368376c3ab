#include "platform/posix/open_errors.h"

#include <cerrno>

#include "platform/posix/interrupted_calls.h"

OpenOutcome OutcomeOfOpenError(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return OpenOutcome::Denied;
    case ENOENT:
    case ENOTDIR: return OpenOutcome::Gone;
    // Another program holds a lease on it; O_NONBLOCK refuses instead of waiting for its release.
    case EWOULDBLOCK: return OpenOutcome::HeldByAnotherProgram;
    // A socket, or a device without a driver: not files anybody searches.
    case ENXIO:
    case ENODEV:
    case EISDIR: return OpenOutcome::Skipped;
    case EINTR: return BlockingCallsInterrupted() ? OpenOutcome::Skipped : OpenOutcome::Failed;
    default: return OpenOutcome::Failed;
  }
}
