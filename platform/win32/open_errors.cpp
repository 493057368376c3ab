#include "platform/win32/open_errors.h"

OpenOutcome OutcomeOfOpenError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return OpenOutcome::Denied;
    // Excel, Outlook and backup programs open files without sharing them.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return OpenOutcome::HeldByAnotherProgram;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return OpenOutcome::Gone;
    // CancelSynchronousIo: the worker was left behind after Stop.
    case ERROR_OPERATION_ABORTED: return OpenOutcome::Skipped;
    default: return OpenOutcome::Failed;
  }
}
