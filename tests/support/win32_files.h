#pragma once

// Fixtures for the Windows tests: names outside the ANSI code page, handles other programs hold,
// and file attributes.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/loaded_function.h"
#include "platform/win32/utf16.h"

// Korean: no ANSI code page of the tests (1252, 936, 932) has those characters.
inline const std::string kKoreanName = "\xED\x85\x8C\xEC\x8A\xA4\xED\x8A\xB8.txt";  // 테스트.txt

inline bool FitsAnsiCodePage(const std::string& utf8Text) {
  const std::wstring wide = ToUtf16(utf8Text);
  BOOL lacking = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      nullptr, 0, nullptr, &lacking);
  return !lacking;
}

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Opens an existing file as another program would, with the given access and sharing.
inline Handle OpenWith(const std::string& path, DWORD access, DWORD sharing) {
  return Handle(CreateFileW(ToUtf16(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Another program's handle that lets nobody else open the file, as a spreadsheet program holds a
// workbook.
inline Handle HoldWithoutSharing(const std::string& path) {
  return OpenWith(path, GENERIC_READ | GENERIC_WRITE, 0);
}

inline bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesW(ToUtf16(path).c_str(), attributes) != 0;
}

// Wine marks every file as archive whatever it was told, so there the case without it is missing.
inline void NoteWhenArchiveAttributeStays(const std::string& path) {
  if (GetFileAttributesW(ToUtf16(path).c_str()) & FILE_ATTRIBUTE_ARCHIVE)
    std::printf("note: this system keeps the archive attribute on %s\n", path.c_str());
}

// Under Wine, a Linux symbolic link at `link` to `target` (full Windows paths), as a user's own
// `ln -s` makes it: Wine lists such a link as a reparse point without a tag. Removed when it goes,
// before a removal of its folder could follow it. Made() is false where there is no Linux below
// (real Windows), so the test can skip.
class LinuxSymbolicLink {
 public:
  LinuxSymbolicLink(const std::string& link, const std::string& target)
      : link_(ToUtf16(link)), unixLink_(UnixPathOfNew(link)) {
    const std::string unixTarget = UnixPath(target);
    if (unixLink_.empty() || unixTarget.empty()) return;
    RunLinux("/bin/ln -s \"" + unixTarget + "\" \"" + unixLink_ + "\"");
    // Wine's handle of a Linux program may end before the program does.
    for (int tries = 0; tries < 100 && !made_; ++tries, Sleep(50)) {
      const DWORD attributes = GetFileAttributesW(link_.c_str());
      made_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }
  }
  ~LinuxSymbolicLink() {
    if (!made_) return;
    RunLinux("/bin/rm \"" + unixLink_ + "\"");
    for (int tries = 0; tries < 100 && GetFileAttributesW(link_.c_str()) != INVALID_FILE_ATTRIBUTES;
         ++tries)
      Sleep(50);
  }
  LinuxSymbolicLink(const LinuxSymbolicLink&) = delete;
  LinuxSymbolicLink& operator=(const LinuxSymbolicLink&) = delete;

  bool Made() const { return made_; }

 private:
  static std::string UnixPath(const std::string& path) {
    static const auto unixFileName =
        LoadedFunction<char*(const wchar_t*)>(L"kernel32.dll", "wine_get_unix_file_name");
    if (unixFileName == nullptr) return std::string();
    char* unixPath = unixFileName(ToUtf16(path).c_str());
    if (unixPath == nullptr) return std::string();
    std::string copy = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return copy;
  }

  // Wine names only what exists: the folder, then the new name in it.
  static std::string UnixPathOfNew(const std::string& path) {
    const size_t nameStart = path.find_last_of('\\') + 1;
    const std::string folder = UnixPath(path.substr(0, nameStart));
    if (folder.empty()) return std::string();
    return folder + (folder.back() == '/' ? "" : "/") + path.substr(nameStart);
  }

  // Wine starts a Linux program named by its Linux path, splitting its command line as Windows
  // does: double quotes hold a path with spaces together.
  static void RunLinux(const std::string& commandLine) {
    std::wstring command = ToUtf16(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }

  std::wstring link_;
  std::string unixLink_;
  bool made_ = false;
};

// Names that Windows takes for a device (con.txt, aux.c, nul.txt, com1.log) or trims (a name
// ending in a dot or a space) unless they come in the \\?\ form.
inline const std::vector<std::string> kNamesOnlyTheLongFormKeeps = {
    "con.txt", "aux.c", "nul.txt", "com1.log", "ends-in-a-dot.", "ends-in-a-space "};

// Files and folders made by their exact names, in the \\?\ form, under a full folder path, and
// removed in the same form when it ends: removal by their plain names would miss them.
class ExactlyNamedEntries {
 public:
  explicit ExactlyNamedEntries(std::string folder) : folder_(std::move(folder)) {}
  ~ExactlyNamedEntries() {
    for (auto entry = made_.rbegin(); entry != made_.rend(); ++entry) {
      const std::wstring path = LongForm(entry->first);
      entry->second ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
    }
  }
  ExactlyNamedEntries(const ExactlyNamedEntries&) = delete;
  ExactlyNamedEntries& operator=(const ExactlyNamedEntries&) = delete;

  // `relativePath` is "\\"-separated below the folder, whose folders were added before.
  bool AddFolder(const std::string& relativePath) {
    if (!CreateDirectoryW(LongForm(relativePath).c_str(), nullptr)) return false;
    made_.emplace_back(relativePath, true);
    return true;
  }
  bool AddFile(const std::string& relativePath, const std::string& bytes) {
    const Handle file(CreateFileW(LongForm(relativePath).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return false;
    made_.emplace_back(relativePath, false);
    DWORD written = 0;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
  }

 private:
  std::wstring LongForm(const std::string& relativePath) const {
    return L"\\\\?\\" + ToUtf16(folder_ + relativePath);
  }

  std::string folder_;
  // Each entry made, and whether it is a folder.
  std::vector<std::pair<std::string, bool>> made_;
};
