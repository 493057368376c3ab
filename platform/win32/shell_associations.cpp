#include "platform/win32/shell_associations.h"

#include <windows.h>
// After windows.h, which it needs; only the interface is taken from it, not shlwapi's functions.
#include <shlwapi.h>

#include "platform/win32/com_ptr.h"

namespace {

// {A07034FD-6CAA-4954-AC3F-97A27216F98A}: the shell's own association reader.
constexpr CLSID kQueryAssociationsClass = {
    0xa07034fd, 0x6caa, 0x4954, {0xac, 0x3f, 0x97, 0xa2, 0x72, 0x16, 0xf9, 0x8a}};
// {C46CA590-3C3F-11D2-BEE6-0000F805CA57}
constexpr IID kQueryAssociations = {
    0xc46ca590, 0x3c3f, 0x11d2, {0xbe, 0xe6, 0x00, 0x00, 0xf8, 0x05, 0xca, 0x57}};

// ".txt" of "C:\a.b\notes.txt"; the empty text for a name without a dot.
std::wstring ExtensionOf(const std::wstring& path) {
  const size_t name = path.find_last_of(L"\\/") + 1;
  const size_t dot = path.rfind(L'.');
  return dot != std::wstring::npos && dot >= name ? path.substr(dot) : std::wstring();
}

}  // namespace

bool RegistersNoEditVerb(const std::wstring& path) {
  IQueryAssociations* created = nullptr;
  if (FAILED(CoCreateInstance(kQueryAssociationsClass, nullptr, CLSCTX_INPROC_SERVER,
                              kQueryAssociations, reinterpret_cast<void**>(&created))))
    return false;
  const ComPtr<IQueryAssociations> associations(created);
  if (FAILED(associations->Init(ASSOCF_INIT_DEFAULTTOSTAR, ExtensionOf(path).c_str(), nullptr,
                                nullptr)))
    return false;
  DWORD length = 0;
  return FAILED(associations->GetString(ASSOCF_NONE, ASSOCSTR_COMMAND, L"edit", nullptr, &length));
}
