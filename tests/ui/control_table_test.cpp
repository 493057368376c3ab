// The control table both windows are built from: every control found under its name, a Tab order
// and a reading order that hold every control once, and a design in which the controls fit their
// containers and the window without covering one another.

#include "ui/control_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace {

DesignRect ContainerRect(const ControlRow& row) {
  if (!row.container) return {0, 0, kDesignClientSize.width, kDesignClientSize.height};
  return RowOf(*row.container).rect;
}

bool Overlap(const DesignRect& a, const DesignRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// Placed where the design puts it and drawn: the docked status bar and the hidden view are not.
bool IsPlacedAndShown(const ControlRow& row) {
  return row.kind != ControlKind::StatusBar && row.kind != ControlKind::HtmlView;
}

size_t PlaceIn(const std::vector<ControlName>& order, ControlName name) {
  return static_cast<size_t>(std::find(order.begin(), order.end(), name) - order.begin());
}

TEST(ControlTable, FindsEveryControlUnderItsOwnName) {
  std::set<std::string> names;
  for (size_t index = 0; index < kControlCount; ++index) {
    const auto name = static_cast<ControlName>(index);
    EXPECT_EQ(RowOf(name).name, name) << "row " << index;
    EXPECT_TRUE(names.insert(RowOf(name).nameText).second) << RowOf(name).nameText;
  }
  for (const WindowControl control :
       {WindowControl::图形按钮开始, WindowControl::图形按钮停止, WindowControl::文本查找框,
        WindowControl::组合框_单线内存, WindowControl::组合框_最大线程组,
        WindowControl::选择框_含子目录}) {
    EXPECT_EQ(RowOf(NameOf(control)).engineControl, control);
  }
}

TEST(ControlTable, TabAndReadingOrdersHoldEveryControlOnce) {
  const std::vector<ControlName> tab = TabOrder();
  for (size_t place = 0; place < tab.size(); ++place)
    EXPECT_EQ(RowOf(tab[place]).tabOrder, static_cast<int>(place));

  const std::vector<ControlName> reading = ReadingOrder();
  ASSERT_EQ(reading.size(), kControlCount);
  EXPECT_EQ(std::set<ControlName>(reading.begin(), reading.end()).size(), kControlCount);
  // Tab follows the order the Windows window makes its controls in.
  for (size_t place = 1; place < tab.size(); ++place)
    EXPECT_LT(PlaceIn(reading, tab[place - 1]), PlaceIn(reading, tab[place]));
  for (const ControlRow& row : kControlTable) {
    if (row.container) {
      EXPECT_LT(PlaceIn(reading, *row.container), PlaceIn(reading, row.name)) << row.nameText;
    }
    if (row.labelFor) {
      EXPECT_EQ(PlaceIn(reading, row.name) + 1, PlaceIn(reading, *row.labelFor)) << row.nameText;
    }
  }
}

TEST(ControlTable, ControlsFitTheirContainersWithoutCoveringOneAnother) {
  for (const ControlRow& row : kControlTable) {
    if (!IsPlacedAndShown(row)) continue;
    const DesignRect container = ContainerRect(row);
    EXPECT_TRUE(row.rect.left >= 0 && row.rect.top >= 0 &&
                row.rect.left + row.rect.width <= container.width &&
                row.rect.top + row.rect.height <= container.height)
        << row.nameText << " runs out of its container";
    for (const ControlRow& other : kControlTable) {
      if (&other <= &row || !IsPlacedAndShown(other) || other.container != row.container) continue;
      EXPECT_FALSE(Overlap(row.rect, other.rect)) << row.nameText << " covers " << other.nameText;
    }
  }
  // The docked status bar keeps its design height below the result panel.
  const DesignRect panel = RowOf(ControlName::外形框4).rect;
  EXPECT_LE(panel.top + panel.height + RowOf(ControlName::状态条1).rect.height,
            kDesignClientSize.height);
}

TEST(ControlTableDeathTest, AskingAControlForWhatItLacksEndsTheProgram) {
  RequireKind(WindowControl::组合框_单线内存, ControlKind::DropDownList, "not a list");
  RequireStatusPart(0);
  RequireStatusPart(kStatusPartCount - 1);
  EXPECT_EXIT(RequireKind(WindowControl::选择框_含子目录, ControlKind::DropDownList, "not a list"),
              testing::ExitedWithCode(EXIT_FAILURE), "not a list");
  EXPECT_EXIT(RequireStatusPart(kStatusPartCount), testing::ExitedWithCode(EXIT_FAILURE),
              "parts 0 and 1");
  EXPECT_EXIT(RequireStatusPart(-1), testing::ExitedWithCode(EXIT_FAILURE), "parts 0 and 1");
}

}  // namespace
