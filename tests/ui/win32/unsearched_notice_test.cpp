// How the window tells of files it could not search: part 0 of the status bar shows the system's
// small warning icon at the window's DPI and names them in its tip, the summary's text stays as it
// is, and the result list tells screen readers how many. A search that searched everything shows
// none of it. The files are held by another program, or their reads fail part-way on a file system
// of the Linux side reached as a Z: path.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/search_state.h"
#include "engine/window_ops.h"
#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/accessible_description.h"
#include "tests/ui/win32/status_bar_watch.h"
#include "tests/ui/win32/window_test_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

HWND StatusBar() { return Control(ControlId::状态条1); }

HICON NoticeIcon() { return reinterpret_cast<HICON>(SendMessageW(StatusBar(), SB_GETICON, 0, 0)); }

std::string NoticeTip() { return StatusTip(); }

// The tip is a tool of the window's own tooltip control over part 0, with a width its lines break
// at, so that Windows shows it whether or not part 0's text fits.
void ExpectTipOverPart0() {
  const std::optional<TOOLINFOW> tool = StatusTipTool();
  ASSERT_TRUE(tool.has_value());
  const RECT part0 = StatusPartRect(0);
  EXPECT_TRUE(EqualRect(&tool->rect, &part0));
  EXPECT_NE(tool->uFlags & TTF_SUBCLASS, 0u);
  EXPECT_GT(SendMessageW(mainWindow->toolTips, TTM_GETMAXTIPWIDTH, 0, 0), 0);
  EXPECT_EQ(GetWindowLongW(StatusBar(), GWL_STYLE) & SBARS_TOOLTIPS, 0);
}

// The width and height of an icon's picture, as "16x16".
std::string IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return "(no icon)";
  BITMAP picture{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof picture, &picture);
  // A monochrome icon's mask holds its two masks one above the other.
  const LONG height = info.hbmColor != nullptr ? picture.bmHeight : picture.bmHeight / 2;
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return std::to_string(picture.bmWidth) + "x" + std::to_string(height);
}

// The system's small icons at `dpi`: 16 pixels at 96 DPI.
std::string SmallIconSize(UINT dpi) {
  const int side = Scaled(16, dpi);
  return std::to_string(side) + "x" + std::to_string(side);
}

std::string ListDescription() {
  return AccessibleDescription(Control(ControlId::超级列表框_结果列表), CHILDID_SELF);
}

constexpr char kHeld[] = "被其他程序占用";
constexpr char kReadFailed[] = "读取失败";

// Memory that holds no block larger than `largestBlock` bytes, for a scope.
class ShortMemory {
 public:
  explicit ShortMemory(size_t largestBlock) { LimitBlockMemoryForTests(largestBlock); }
  ~ShortMemory() { LimitBlockMemoryForTests(SIZE_MAX); }
  ShortMemory(const ShortMemory&) = delete;
  ShortMemory& operator=(const ShortMemory&) = delete;
};

// The tip of a search that could not search `paths` (as the list would show them) for `reason`.
std::string TipNaming(const std::vector<std::string>& paths, const std::string& reason) {
  std::string tip = "有 " + std::to_string(paths.size()) + " 个文件或文件夹未能搜索：" + reason +
                    " " + std::to_string(paths.size()) + " 个";
  for (const std::string& path : paths) tip.append("\n").append(path).append("（" + reason + "）");
  return tip;
}

// Whether the file can be opened by a program that shares it with everyone.
bool OpensShared(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Waits up to a few seconds until the file opens, or does not; whether it came to that.
bool WaitUntilOpensShared(const std::wstring& path, bool opens) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (OpensShared(path) == opens) return true;
    Sleep(10);
  }
  return false;
}

// Another program that holds a file without sharing it, as a spreadsheet program holds a
// workbook, until let go.
class HeldByAnotherProgram {
 public:
  explicit HeldByAnotherProgram(const std::string& path) : path_(ToUtf16(path)) {
    std::wstring commandLine =
        L"\"" + ProgramBesideThisOne(L"win32_file_holder.exe") + L"\" \"" + path_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    holds_ = WaitUntilOpensShared(path_, false);
  }
  ~HeldByAnotherProgram() { LetGo(); }
  HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
  HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;

  bool Holds() const { return holds_; }
  // Ends the program; whether the file opens again then.
  bool LetGo() {
    if (process_ == nullptr) return true;
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, INFINITE);
    CloseHandle(process_);
    process_ = nullptr;
    return WaitUntilOpensShared(path_, true);
  }

 private:
  std::wstring path_;
  HANDLE process_ = nullptr;
  bool holds_ = false;
};

TEST(UnsearchedNotice, FileHeldByAnotherProgramIsNamedWithTheWarningIconUntilLetGo) {
  const ClientApartment apartment;
  TempTree tree;
  tree.AddFiles({{"free.txt", "a needle"}, {"held.xlsx", "a needle"}});
  HeldByAnotherProgram holder(tree.Folder() + "held.xlsx");
  ASSERT_TRUE(holder.Holds());
  const RecordedStatusBarProperties properties;
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  EXPECT_EQ(NoticeTip(), "");
  const LiveRegionEvents events;
  ASSERT_TRUE(events.Hooked());

  SearchFromControls("needle", false);

  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(ListedCaptions(), std::vector<std::string>{"free.txt"});
  EXPECT_EQ(SummaryCount(ShownStatusText(0)), 1) << ShownStatusText(0);
  const std::string tip = TipNaming({"held.xlsx"}, kHeld);
  EXPECT_EQ(NoticeTip(), tip);
  ExpectTipOverPart0();
  EXPECT_EQ(IconSize(NoticeIcon()), SmallIconSize(ScreenDpi()));
  EXPECT_EQ(ListDescription(), "1 个文件或文件夹未能搜索");
  const std::vector<std::pair<LONG, std::string>> described = {{1, tip}};
  EXPECT_EQ(properties.Recorded().descriptions, described);
  // Spoken once, when summary and tip are both in place.
  ASSERT_EQ(events.Seen().size(), 1u);
  EXPECT_EQ(events.Seen()[0].window, StatusBar());
  EXPECT_EQ(SummaryCount(events.Seen()[0].part0), 1) << events.Seen()[0].part0;
  EXPECT_EQ(events.Seen()[0].tip, tip);

  // On a monitor of another DPI the icon is the one drawn for it, with the same tip, still over
  // part 0, which the DPI made wider.
  MoveToDpi(144);
  EXPECT_EQ(IconSize(NoticeIcon()), SmallIconSize(144));
  EXPECT_EQ(NoticeTip(), tip);
  ExpectTipOverPart0();
  MoveToDpi(ScreenDpi());
  ExpectTipOverPart0();

  ASSERT_TRUE(holder.LetGo());
  SearchFromControls("needle", false);

  ASSERT_TRUE(WaitForFrame());
  EXPECT_THAT(ListedCaptions(), UnorderedElementsAre("free.txt", "held.xlsx"));
  EXPECT_EQ(SummaryCount(ShownStatusText(0)), 2) << ShownStatusText(0);
  EXPECT_EQ(NoticeIcon(), nullptr);
  EXPECT_EQ(NoticeTip(), "");
  EXPECT_THAT(ListDescription(), Not(HasSubstr("未能搜索")));
  // Taken away at Start.
  const std::vector<std::pair<LONG, std::string>> describedThenCleared = {{1, tip}, {1, ""}};
  EXPECT_EQ(properties.Recorded().descriptions, describedThenCleared);
}

BOOL CALLBACK CollectShownTip(HWND window, LPARAM tips) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, std::size(className));
  if (IsWindowVisible(window) && std::wstring_view(className) == TOOLTIPS_CLASSW)
    reinterpret_cast<std::vector<HWND>*>(tips)->push_back(window);
  return TRUE;
}

// The tooltip windows of the window's thread that show now.
std::vector<HWND> ShownTipWindows() {
  std::vector<HWND> tips;
  EnumThreadWindows(GetCurrentThreadId(), CollectShownTip, reinterpret_cast<LPARAM>(&tips));
  return tips;
}

// Moves the pointer as a mouse does: Wine hands the move to the window under it.
void MovePointerTo(POINT onScreen) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = MulDiv(onScreen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = MulDiv(onScreen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof move);
}

int LineHeight(HWND window) {
  const HDC dc = GetDC(window);
  const HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

TEST(UnsearchedNotice, PointerRestingOnPart0ShowsOneTipWithEveryLine) {
  OpenWindow window;
  const std::string tip = TipNaming({"a.txt", "目录\\b.txt", "c.txt"}, kHeld);
  ShowUnsearchedNotice(3, tip);
  ExpectTipOverPart0();
  RECT part0 = StatusPartRect(0);
  MapWindowPoints(StatusBar(), nullptr, reinterpret_cast<POINT*>(&part0), 2);
  const POINT centre = {(part0.left + part0.right) / 2, (part0.top + part0.bottom) / 2};
  const PointerAt pointer(centre);
  MovePointerTo({centre.x + 1, centre.y});

  ASSERT_TRUE(PumpUntil([] { return !ShownTipWindows().empty(); }));
  const std::vector<HWND> shown = ShownTipWindows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], mainWindow->toolTips);
  EXPECT_EQ(WindowTextOf(shown[0]), tip);
  // Four lines, each on a line of its own.
  RECT area;
  GetClientRect(shown[0], &area);
  EXPECT_GE(area.bottom, 4 * LineHeight(shown[0]));
}

// Twenty blocks of 10M in a crowded 32-bit process: the search goes on with smaller blocks, which
// find the same files, and has nothing to tell.
TEST(UnsearchedNotice, BlocksThatCannotBeHadAreMadeSmallerAndEveryFileIsFound) {
  constexpr size_t kLargestBlock = 1 << 20;
  constexpr size_t kFallbackBlock = 640 << 10;
  TempTree tree;
  std::vector<std::string> expected = {"straddling.bin", "far.bin"};
  tree.AddFiles({{"straddling.bin", std::string(kFallbackBlock - 3, '.') + "needle"},
                 {"far.bin", std::string(3 * kLargestBlock, '.') + "needle"}});
  for (int file = 0; file < 30; ++file) {
    std::string path = SpreadFilePath(file, 3);
    tree.AddFile(path, "a needle");
    std::replace(path.begin(), path.end(), '/', '\\');
    expected.push_back(path);
  }
  const ShortMemory memory(kLargestBlock);
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  SelectChoice(ControlId::组合框_单线内存, 4);
  ASSERT_EQ(BlockSizeChoices[4].blockSize, 10 << 20);

  SearchFromControls("needle", true);

  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(searchState.blockSize, static_cast<int32_t>(kFallbackBlock));
  EXPECT_THAT(ListedCaptions(), testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(SummaryCount(ShownStatusText(0)), 32) << ShownStatusText(0);
  EXPECT_EQ(NoticeIcon(), nullptr);
  EXPECT_EQ(NoticeTip(), "");
}

class Win32FailingReads : public testing::TestWithParam<bool> {};

// The file system's entries are in tests/ui/win32/CMakeLists.txt: in "read-fails", early.txt and
// late.txt fail to read from 64 KiB on, the first with "needle" at 1000, the second at 200 KiB; so
// does deeper\late.txt.
TEST_P(Win32FailingReads, AMatchBeforeTheFailureIsARowAndAFileWithoutOneIsNamed) {
  const std::string root = StallFolderUnderWine();
  if (root.empty())
    GTEST_SKIP() << "no failing file system is mounted (tests/support/with-stall-fs)";
  const bool includeSubfolders = GetParam();
  const ClientApartment apartment;
  OpenWindow window;
  ChooseFolder(root + "read-fails");

  SearchFromControls("needle", includeSubfolders);

  ASSERT_TRUE(WaitForFrame());
  EXPECT_EQ(ListedCaptions(), std::vector<std::string>{"early.txt"});
  EXPECT_EQ(SummaryCount(ShownStatusText(0)), 1) << ShownStatusText(0);
  std::vector<std::string> failed = {"late.txt"};
  if (includeSubfolders) failed.push_back("deeper\\late.txt");
  EXPECT_EQ(NoticeTip(), TipNaming(failed, kReadFailed));
  EXPECT_EQ(IconSize(NoticeIcon()), SmallIconSize(ScreenDpi()));
  EXPECT_EQ(ListDescription(), std::to_string(failed.size()) + " 个文件或文件夹未能搜索");
}

INSTANTIATE_TEST_SUITE_P(Reads, Win32FailingReads, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Subfolders" : "Flat";
                         });

}  // namespace
