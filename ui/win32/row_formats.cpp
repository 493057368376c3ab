#include "ui/win32/row_formats.h"

// After windows.h, which they need.
#include <shlobj.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/win32/shell_path.h"
#include "platform/win32/utf16.h"

GlobalMemory GlobalMemoryWith(const void* bytes, size_t size) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (memory == nullptr) return nullptr;
  void* target = GlobalLock(memory.get());
  if (target == nullptr) return nullptr;
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory.get());
  return memory;
}

namespace {

// A DROPFILES block: the header, then the wide paths, each ended by a null, and a final null.
// A path too long for the shell goes as the short form it takes where the volume has one: Explorer
// pastes no path of MAX_PATH characters or more. Otherwise as it is, for programs that take any.
GlobalMemory DropFiles(const std::vector<std::string>& files) {
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  std::wstring names;
  for (const std::string& file : files)
    names.append(ShellAcceptedPath(file).value_or(ToUtf16(file))).push_back(L'\0');
  names.push_back(L'\0');
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
  return GlobalMemoryWith(bytes.data(), bytes.size());
}

}  // namespace

RowFormat RowsText(const HandedRows& rows) {
  std::wstring text;
  for (const wchar_t c : ToUtf16(rows.text)) {
    if (c == L'\n') text += L'\r';
    text += c;
  }
  return {CF_UNICODETEXT, GlobalMemoryWith(text.c_str(), (text.size() + 1) * sizeof(wchar_t))};
}

std::vector<RowFormat> RowFormats(const HandedRows& rows) {
  std::vector<RowFormat> formats;
  formats.push_back(RowsText(rows));
  if (!rows.files.empty()) {
    formats.push_back({CF_HDROP, DropFiles(rows.files)});
    const DWORD copy = DROPEFFECT_COPY;
    formats.push_back({static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT)),
                       GlobalMemoryWith(&copy, sizeof copy)});
  }
  for (const RowFormat& format : formats)
    if (format.memory == nullptr) return {};
  return formats;
}
