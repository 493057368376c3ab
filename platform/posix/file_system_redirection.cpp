#include "platform/file_system_redirection.h"

namespace {

thread_local int activeScopes = 0;

}  // namespace

// POSIX redirects nothing; the scope is only counted.
NativeFileSystemScope::NativeFileSystemScope() { ++activeScopes; }

NativeFileSystemScope::~NativeFileSystemScope() { --activeScopes; }

bool NativeFileSystemScope::Active() { return activeScopes > 0; }
