#include <windows.h>

#include <stdexcept>

#include "platform/win32/utf16.h"
#include "tests/support/deep_folder_chain.h"

namespace {

// The \\?\ form lifts the 260-character limit; `folder` is already a full path.
std::wstring Extended(const std::string& path) { return L"\\\\?\\" + ToUtf16(path); }

}  // namespace

DeepFolderChain::DeepFolderChain(const std::string& folder, int levels, int nameLength,
                                 const std::string& fileName, const std::string& bytes)
    : folder_(folder), fileName_(fileName) {
  std::string path = folder;
  for (int level = 0; level < levels; ++level) {
    names_.emplace_back(static_cast<size_t>(nameLength), static_cast<char>('a' + level % 26));
    path += names_.back() + '\\';
    CreateDirectoryW(Extended(path).c_str(), nullptr);
  }
  const HANDLE file = CreateFileW(Extended(path + fileName).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  const bool wrote =
      file != INVALID_HANDLE_VALUE &&
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!wrote) throw std::runtime_error("cannot make the deep folder chain under " + folder);
}

DeepFolderChain::~DeepFolderChain() {
  std::string path = folder_ + FileRelativePath();
  DeleteFileW(Extended(path).c_str());
  for (size_t level = names_.size(); level-- > 0;) {
    path.resize(path.rfind('\\'));
    RemoveDirectoryW(Extended(path).c_str());
  }
}
