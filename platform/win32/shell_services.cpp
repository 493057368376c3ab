#include "platform/shell_services.h"

#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windows.h>

#include <memory>
#include <utility>

#include "platform/shell_seams.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"

namespace {

// COM for the calling thread while the object lives. A thread that already has another
// apartment keeps it, and shell objects work there too.
class ComApartment {
 public:
  ComApartment()
      : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

struct CoTaskMemFreer {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

std::string SystemFolderDialog(const std::string& title) {
  const ComApartment apartment;
  IFileOpenDialog* created = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&created))))
    return std::string();
  const ComPtr<IFileOpenDialog> dialog(created);
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(ToUtf16(title).c_str());
  // Cancelling is a failure too, and answers the empty text like any other.
  if (FAILED(dialog->Show(GetActiveWindow()))) return std::string();
  IShellItem* chosen = nullptr;
  if (FAILED(dialog->GetResult(&chosen))) return std::string();
  const ComPtr<IShellItem> item(chosen);
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::string();
  const std::unique_ptr<wchar_t, CoTaskMemFreer> owned(path);
  return FromUtf16(path);
}

// Shell extensions behind ShellExecute may be COM objects, so COM is up while it runs.
void SystemLaunch(const ShellLaunch& launch) {
  const ComApartment apartment;
  const std::wstring verb = ToUtf16(launch.program);
  const std::wstring target = ToUtf16(launch.arguments.at(0));
  ShellExecuteW(GetActiveWindow(), verb.empty() ? nullptr : verb.c_str(), target.c_str(), nullptr,
                nullptr, SW_SHOWNORMAL);
}

void Launch(const ShellLaunch& launch) {
  if (InstalledLauncher()) {
    InstalledLauncher()(launch);
    return;
  }
  SystemLaunch(launch);
}

const char* VerbOf(ShellAction action) {
  switch (action) {
    case ShellAction::Edit: return "edit";
    case ShellAction::Explore: return "explore";
    case ShellAction::Default: break;
  }
  return "";
}

// "C:\…" and "\\server\share\…" stand as they are; anything else is resolved against the current
// folder (and the current drive).
bool IsFullyQualified(const std::string& path) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return true;
  return path.size() >= 3 && path[1] == ':' && separator(path[2]);
}

std::string FullPath(const std::string& path) {
  if (IsFullyQualified(path)) return path;
  const std::wstring relative = ToUtf16(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return path;
    if (length < full.size()) {
      full.resize(length);
      return FromUtf16(full);
    }
    full.resize(length);
  }
}

bool IsKeptAsItIs(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
         byte == '/' || byte == ':';
}

}  // namespace

std::string BrowseForFolder(const std::string& title) {
  if (InstalledFolderDialog()) return InstalledFolderDialog()(title);
  return SystemFolderDialog(title);
}

void ShellRun(ShellAction action, const std::string& target) {
  Launch(ShellLaunch{VerbOf(action), {target}});
}

void OpenWebPage(const std::string& address) { Launch(ShellLaunch{"open", {address}}); }

std::string FileUrlOf(const std::string& nativePath) {
  std::string path = FullPath(nativePath);
  for (char& c : path)
    if (c == '\\') c = '/';
  // A drive path gets the empty host ("file:///C:/…"); a UNC path names its server as the host.
  std::string url = path.starts_with("//") ? "file:" : "file:///";
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsKeptAsItIs(byte)) {
      url += c;
    } else {
      url += '%';
      url += kHexDigits[byte >> 4];
      url += kHexDigits[byte & 0xF];
    }
  }
  return url;
}
