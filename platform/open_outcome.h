#pragma once

// How opening a file for reading, or a folder for listing, ended. One that did not open for a
// reason the user should hear of (it is locked away, held or gone) is told apart from one that is
// skipped on purpose.
enum class OpenOutcome {
  Opened,
  // A folder, FIFO, socket or device, or the opening thread was told to give up: never searched,
  // and nothing to report.
  Skipped,
  // The user may not read it.
  Denied,
  // Another program holds it open without sharing it.
  HeldByAnotherProgram,
  // It was removed after it was listed.
  Gone,
  // Any other failure (an input/output error, too many open files).
  Failed,
};
