#include "platform/file_system_redirection.h"

#include <windows.h>

namespace {

thread_local int activeScopes = 0;

}  // namespace

// Fails, changing nothing, in a 64-bit program and on 32-bit Windows, where nothing is redirected.
NativeFileSystemScope::NativeFileSystemScope()
    : turnedOff_(Wow64DisableWow64FsRedirection(&previous_) != FALSE) {
  ++activeScopes;
}

NativeFileSystemScope::~NativeFileSystemScope() {
  if (turnedOff_) Wow64RevertWow64FsRedirection(previous_);
  --activeScopes;
}

bool NativeFileSystemScope::Active() { return activeScopes > 0; }
