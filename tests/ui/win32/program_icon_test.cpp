// The program's icon holds an image of its own for each size Windows asks for at the common display
// scalings, so that no title bar, taskbar or Explorer view shows one scaled from another size.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "ui/win32/control_ids.h"

namespace {

// The side of the icon image Windows picks for an icon of `side` pixels, read from the image
// itself: a PNG's header or a bitmap's BITMAPINFOHEADER.
int ChosenImageSide(int side) {
  const HMODULE program = GetModuleHandleW(nullptr);
  const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(kIconResourceId), RT_GROUP_ICON);
  if (group == nullptr) return 0;
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
  const int id = LookupIconIdFromDirectoryEx(directory, TRUE, side, side, LR_DEFAULTCOLOR);
  const HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(id), RT_ICON);
  if (image == nullptr) return 0;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(program, image)));
  static constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G'};
  if (std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0)
    return bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19];  // big-endian width
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  return header.biWidth;
}

struct Scaling {
  UINT dpi;
  int bigIcon;    // SM_CXICON at that DPI: Alt+Tab, the taskbar's large buttons
  int smallIcon;  // SM_CXSMICON: the title bar, the taskbar
};

std::ostream& operator<<(std::ostream& out, const Scaling& scaling) {
  return out << scaling.dpi << " DPI";
}

class ProgramIconTest : public testing::TestWithParam<Scaling> {};

TEST_P(ProgramIconTest, HasItsOwnImagesForTheWindowsIcons) {
  EXPECT_EQ(ChosenImageSide(GetParam().bigIcon), GetParam().bigIcon);
  EXPECT_EQ(ChosenImageSide(GetParam().smallIcon), GetParam().smallIcon);
}

// 100, 125, 150 and 200 %.
INSTANTIATE_TEST_SUITE_P(Scalings, ProgramIconTest,
                         testing::Values(Scaling{96, 32, 16}, Scaling{120, 40, 20},
                                         Scaling{144, 48, 24}, Scaling{192, 64, 32}),
                         [](const testing::TestParamInfo<Scaling>& info) {
                           return std::to_string(info.param.dpi) + "dpi";
                         });

// Explorer's large views and the Start menu scale down from the largest.
TEST(ProgramIcon, HasA256PixelImage) { EXPECT_EQ(ChosenImageSide(256), 256); }

}  // namespace
