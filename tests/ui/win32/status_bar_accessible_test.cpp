// What a screen reader learns from the status bar: the end of a search is spoken once, politely,
// when the summary (and any notice) is in place, and nothing else that part 0 or the running count
// in part 1 shows is; part 0's description carries the notice's tip, through oleacc's property
// services, which the window asks for as a screen reader's object would be asked.

#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "engine/window_ops.h"
#include "platform/win32/com_ptr.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/accessible_description.h"
#include "tests/ui/win32/status_bar_watch.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/win32/accessible_property_ids.h"
#include "ui/win32/status_bar_accessible.h"

namespace {

HWND StatusBar() { return Control(ControlId::状态条1); }

TEST(SearchAnnouncement, EndOfASearchIsSpokenOnceWithItsSummaryAndNotTheRunningCount) {
  constexpr int kFiles = 40;
  TempTree tree;
  for (int file = 0; file < kFiles; ++file)
    tree.AddFile(SpreadFilePath(file, 4), file % 2 == 0 ? "a needle" : "nothing");
  const RecordedStatusBarProperties properties;
  OpenWindow window;
  ChooseFolder(WithoutSeparator(tree));
  const LiveRegionEvents events;
  ASSERT_TRUE(events.Hooked());

  // With subfolders, part 1 counts every file examined.
  SearchFromControls("needle", true);

  ASSERT_EQ(events.Seen().size(), 1u);
  const LiveRegionEvent& spoken = events.Seen()[0];
  EXPECT_EQ(spoken.window, StatusBar());
  EXPECT_EQ(spoken.object, OBJID_CLIENT);
  EXPECT_EQ(spoken.child, CHILDID_SELF);
  EXPECT_EQ(SummaryCount(spoken.part0), kFiles / 2) << spoken.part0;
  EXPECT_EQ(spoken.part1, std::to_string(kFiles));
  EXPECT_EQ(spoken.tip, "");
  EXPECT_EQ(properties.Recorded().liveRegions, std::vector<HWND>{StatusBar()});
  EXPECT_TRUE(properties.Recorded().descriptions.empty());

  // Hints and the count that the user's own actions show are not spoken.
  SetStatusText(1, "7");
  SetStatusText(0, "  请尽量减少搜索范围。文件多的情况下非常慢！");
  ASSERT_TRUE(WaitForFrame());
  ASSERT_EQ(ShownStatusText(1), "7");
  EXPECT_EQ(events.Seen().size(), 1u);

  // Each search's end is spoken; the bar stays the one live region.
  SearchFromControls("needle", false);
  ASSERT_EQ(events.Seen().size(), 2u);
  EXPECT_EQ(SummaryCount(events.Seen()[1].part0), 0) << events.Seen()[1].part0;
  EXPECT_EQ(properties.Recorded().liveRegions, std::vector<HWND>{StatusBar()});
}

// Whether this system's oleacc keeps a description set on a window's object (Wine 8's does not).
bool SystemKeepsDescriptions(HWND window) {
  void* made = nullptr;
  if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                              &made)))
    return false;
  const ComPtr<IAccPropServices> services(static_cast<IAccPropServices*>(made));
  if (services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), 2, kDescriptionProperty,
                               L"probe") != S_OK)
    return false;
  services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), 2, &kDescriptionProperty, 1);
  return true;
}

TEST(SearchAnnouncement, SystemServicesGivePart0TheTipAsItsDescription) {
  const ClientApartment apartment;
  OpenWindow window;
  if (!SystemKeepsDescriptions(StatusBar()))
    GTEST_SKIP() << "this system's oleacc keeps no properties (IAccPropServices)";
  ShowUnsearchedNotice(2, "有 2 个文件或文件夹未能搜索\na.txt\nb.txt");
  EXPECT_EQ(AccessibleDescription(StatusBar(), 1), "有 2 个文件或文件夹未能搜索\na.txt\nb.txt");
  ShowUnsearchedNotice(0, "");
  EXPECT_EQ(AccessibleDescription(StatusBar(), 1), "(none)");
}

}  // namespace
