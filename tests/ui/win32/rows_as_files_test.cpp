// Result rows handed to other programs: copied with Ctrl+C and dragged out of the list, as files
// (CF_HDROP, for Explorer and mail programs) and as the paths' text (for editors).

#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/win32/row_drag.h"
#include "ui/window_ops.h"

namespace {

HWND ResultList() { return Control(ControlId::超级列表框_结果列表); }

// Longer than MAX_PATH (260) with the fixture's folder before it.
std::string LongCaption() {
  const std::string folder(100, 'd');
  return folder + "\\" + folder + "\\" + std::string(80, 'f') + ".txt";
}

// A search of a fresh folder listing a plain file, a CJK name, a long path and a file deleted
// since: rows 0 to 3.
struct ListedFiles {
  ListedFiles() {
    for (const std::string& caption : captions) tree.AddFile(caption, "needle");
    SearchIn(tree.Folder());
    for (const std::string& caption : captions) AppendResult(caption);
    std::filesystem::remove(tree.PathOf(captions[3]));
  }
  std::string PathOf(int row) const { return tree.Folder() + captions[size_t(row)]; }
  // Every row's path, CR LF between them.
  std::string Text(const std::vector<int>& rows) const {
    std::string text;
    for (const int row : rows) text += (text.empty() ? "" : "\r\n") + PathOf(row);
    return text;
  }

  TempTree tree;
  const std::string captions[4] = {"a.txt", "目录\\文件.txt", LongCaption(), "gone.txt"};
};

// The files a DROPFILES block names, as a file manager reads them.
std::vector<std::string> DroppedFiles(HGLOBAL memory) {
  const auto drop = static_cast<HDROP>(memory);
  std::vector<std::string> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    std::wstring file(DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
    file.resize(DragQueryFileW(drop, index, file.data(), static_cast<UINT>(file.size())));
    files.push_back(FromUtf16(file));
  }
  return files;
}

std::string TextOf(HGLOBAL memory) {
  const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory));
  std::string text = wide != nullptr ? FromUtf16(wide) : std::string();
  GlobalUnlock(memory);
  return text;
}

// The volume and file number of a file (by its \\?\ form: the path may pass MAX_PATH).
std::optional<std::pair<DWORD, uint64_t>> FileIdentity(const std::string& path) {
  const HANDLE file = CreateFileW((L"\\\\?\\" + ToUtf16(path)).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != FALSE;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return std::pair{information.dwVolumeSerialNumber,
                   (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// Rows 0 to 2 as files: each path the shell takes as it stands, the long one in a form under
// MAX_PATH that names the same file.
void CheckFilesOfRows0To2(const std::vector<std::string>& files, const ListedFiles& listed) {
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], listed.PathOf(0));
  EXPECT_EQ(files[1], listed.PathOf(1));
  EXPECT_LT(ToUtf16(files[2]).size(), static_cast<size_t>(MAX_PATH));
  const auto handed = FileIdentity(files[2]);
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed, FileIdentity(listed.PathOf(2)));
}

struct ClipboardContent {
  std::optional<std::string> text;
  std::optional<std::vector<std::string>> files;
  std::optional<DWORD> preferredEffect;
};

ClipboardContent ReadClipboard() {
  ClipboardContent content;
  if (!OpenClipboard(MainWindowHandle())) return content;
  if (const HANDLE text = GetClipboardData(CF_UNICODETEXT)) content.text = TextOf(text);
  if (IsClipboardFormatAvailable(CF_HDROP))
    if (const HANDLE drop = GetClipboardData(CF_HDROP)) content.files = DroppedFiles(drop);
  const UINT effectFormat = RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
  if (const HANDLE effect = GetClipboardData(effectFormat)) {
    content.preferredEffect = *static_cast<const DWORD*>(GlobalLock(effect));
    GlobalUnlock(effect);
  }
  CloseClipboard();
  return content;
}

void SelectRows(const std::vector<int>& rows) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  SendMessageW(ResultList(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(&item));
  item.state = LVIS_SELECTED;
  for (const int row : rows)
    SendMessageW(ResultList(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

// What a drag offered, caught where it would start.
struct CaughtDrag {
  CaughtDrag() {
    previous_ = ReplaceDragStarter([this](IDataObject* offered, DWORD effects) {
      offered->AddRef();
      data.reset(offered);
      allowedEffects = effects;
    });
  }
  ~CaughtDrag() { ReplaceDragStarter(previous_); }
  CaughtDrag(const CaughtDrag&) = delete;
  CaughtDrag& operator=(const CaughtDrag&) = delete;

  // The format's memory as the data object gives it out; null when it has none.
  std::optional<STGMEDIUM> Get(CLIPFORMAT format) const {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->QueryGetData(&wanted) != S_OK || FAILED(data->GetData(&wanted, &medium)))
      return std::nullopt;
    return medium;
  }

  ComPtr<IDataObject> data;
  DWORD allowedEffects = 0;

 private:
  DragStarter previous_;
};

// The list tells the window a drag begins on a row, as it does once the pointer moved far enough
// with the left button down.
void BeginDragOnRow(int row) {
  NMLISTVIEW begin{};
  begin.hdr.hwndFrom = ResultList();
  begin.hdr.idFrom = static_cast<UINT_PTR>(ControlId::超级列表框_结果列表);
  begin.hdr.code = LVN_BEGINDRAG;
  begin.iItem = row;
  SendMessageW(GetParent(ResultList()), WM_NOTIFY, begin.hdr.idFrom,
               reinterpret_cast<LPARAM>(&begin));
}

TEST(RowsAsFiles, CtrlCCopiesTheFilesAsFilesAndThePathsAsText) {
  OpenWindow window;
  const ListedFiles listed;
  ASSERT_TRUE(WaitForFrame());
  SetFocus(ResultList());
  PressKey(ResultList(), 'A', true);
  PressKey(ResultList(), 'C', true);

  ASSERT_TRUE(OpenClipboard(MainWindowHandle()));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  CloseClipboard();
  const ClipboardContent content = ReadClipboard();
  EXPECT_EQ(content.text, listed.Text({0, 1, 2, 3}));
  ASSERT_TRUE(content.files);
  CheckFilesOfRows0To2(*content.files, listed);
  EXPECT_EQ(content.preferredEffect, DWORD{DROPEFFECT_COPY});

  // Only a row whose file is gone: its path as text, and no files at all.
  SelectRows({3});
  PressKey(ResultList(), 'C', true);
  const ClipboardContent gone = ReadClipboard();
  EXPECT_EQ(gone.text, listed.PathOf(3));
  EXPECT_FALSE(gone.files);
  EXPECT_FALSE(gone.preferredEffect);
}

TEST(RowsAsFiles, DraggedRowsCarryTheFilesAndThePathsAsACopyOrLink) {
  OpenWindow window;
  const ListedFiles listed;
  ASSERT_TRUE(WaitForFrame());
  CaughtDrag drag;
  SelectRows({0, 1, 2, 3});
  BeginDragOnRow(1);
  ASSERT_NE(drag.data, nullptr);
  EXPECT_EQ(drag.allowedEffects, DWORD{DROPEFFECT_COPY | DROPEFFECT_LINK});

  std::optional<STGMEDIUM> drop = drag.Get(CF_HDROP);
  ASSERT_TRUE(drop);
  CheckFilesOfRows0To2(DroppedFiles(drop->hGlobal), listed);
  ReleaseStgMedium(&*drop);
  std::optional<STGMEDIUM> text = drag.Get(CF_UNICODETEXT);
  ASSERT_TRUE(text);
  EXPECT_EQ(TextOf(text->hGlobal), listed.Text({0, 1, 2, 3}));
  ReleaseStgMedium(&*text);

  // A drop target learns what is offered from the list of formats.
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(drag.data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  const ComPtr<IEnumFORMATETC> formatList(formats);
  bool listsFiles = false;
  bool listsText = false;
  for (FORMATETC format; formatList->Next(1, &format, nullptr) == S_OK;) {
    listsFiles = listsFiles || format.cfFormat == CF_HDROP;
    listsText = listsText || format.cfFormat == CF_UNICODETEXT;
  }
  EXPECT_TRUE(listsFiles);
  EXPECT_TRUE(listsText);
}

TEST(RowsAsFiles, DraggedRowsWithoutAFileCarryTheTextAlone) {
  OpenWindow window;
  const ListedFiles listed;
  ASSERT_TRUE(WaitForFrame());
  CaughtDrag drag;
  SelectRows({3});
  BeginDragOnRow(3);
  ASSERT_NE(drag.data, nullptr);
  EXPECT_EQ(drag.allowedEffects, DWORD{DROPEFFECT_COPY | DROPEFFECT_LINK});
  EXPECT_FALSE(drag.Get(CF_HDROP));
  std::optional<STGMEDIUM> text = drag.Get(CF_UNICODETEXT);
  ASSERT_TRUE(text);
  EXPECT_EQ(TextOf(text->hGlobal), listed.PathOf(3));
  ReleaseStgMedium(&*text);

  // Nothing selected, nothing dragged.
  drag.data.reset();
  SelectRows({});
  BeginDragOnRow(0);
  EXPECT_EQ(drag.data, nullptr);
}

}  // namespace
