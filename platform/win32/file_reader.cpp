#include "platform/file_reader.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/open_errors.h"
#include "platform/win32/system_path.h"

namespace {

const intptr_t kNoFile = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);

// Sharing read, write and delete keeps other programs free to use the file meanwhile. Without
// FILE_FLAG_BACKUP_SEMANTICS a folder never opens; the type check turns pipes and devices away.
intptr_t OpenRegularFile(const std::string& path, OpenOutcome& outcome) {
  const HANDLE file = CreateFileW(ToSystemPath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    outcome = OutcomeOfOpenError(GetLastError());
    return kNoFile;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    outcome = OpenOutcome::Skipped;
    return kNoFile;
  }
  outcome = OpenOutcome::Opened;
  return reinterpret_cast<intptr_t>(file);
}

}  // namespace

// Windows has no file system whose files never end, so no read is bounded.
ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(OpenRegularFile(path, outcome_)) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (IsOpen()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool ReadOnlyFile::IsOpen() const { return handle_ != kNoFile; }

// Fills the whole request unless the file ends first, so callers see blocks of the size they ask.
int64_t ReadOnlyFile::Read(char* destination, int64_t size) {
  if (!IsOpen() || size < 0 || readFailed_) return -1;
  int64_t done = 0;
  while (done < size) {
    const DWORD wanted = static_cast<DWORD>(std::min<int64_t>(size - done, MAXDWORD));
    DWORD got = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(handle_), destination + done, wanted, &got, nullptr)) {
      readFailed_ = true;
      break;
    }
    if (got == 0) break;
    done += got;
  }
  // The bytes that arrived before a failure are still the file's: they are searched.
  return readFailed_ && done == 0 ? -1 : done;
}

bool ReadOnlyFile::SeekTo(uint64_t offset) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  return IsOpen() && offset <= static_cast<uint64_t>(INT64_MAX) &&
         SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), position, nullptr, FILE_BEGIN);
}
