// Start-up and shut-down: the order of the created routine, the message loop, and the close.

#include "ui/start_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/search_state.h"
#include "platform/shell_services.h"
#include "tests/support/fake_window.h"
#include "ui/button_faces.h"
#include "ui/maker_web_page.h"

namespace {

using ::testing::ElementsAreArray;

// `text` as a death test's pattern that matches it literally.
std::string Literally(const std::string& text) {
  std::string pattern;
  for (char c : text) {
    if (std::ispunct(static_cast<unsigned char>(c))) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

TEST(StartProgramTest, CreatedRoutineRunsItsStepsInOrder) {
  ResetFakeWindow();
  InitSearchState();
  OnWindowCreated();

  std::vector<std::string> expected = {
      "EnableVisualStyles",
      "SetStatusText 0   先设置要搜索的文件夹！@@。",
      "SetEnabled 文本查找框 1",
      "LoadFaceBackground",
  };
  const char* buttons[] = {"图形按钮选择", "图形按钮开始", "图形按钮停止"};
  const char* faces[] = {
      "正常 FFA8FF 100 00FFFF 选择文件夹 20,11", "点燃 FFA8FF 200 00FFFF 选择文件夹 19,10",
      "按下 FFA8FF 230 00FFFF 选择文件夹 21,11", "正常 0080FF 100 FFFF00 开始 37,11",
      "点燃 0080FF 200 FFFF00 开始 36,10",       "按下 0080FF 230 FFFF00 开始 38,11",
      "正常 0080FF 100 FFFF00 停止 37,11",       "点燃 0080FF 200 FFFF00 停止 36,10",
      "按下 0080FF 230 FFFF00 停止 38,11",
  };
  for (int i = 0; i < 9; ++i)
    expected.push_back(std::string("PaintButtonFace ") + buttons[i / 3] + " " + faces[i]);
  expected.push_back("ReleaseFaceBackground");
  EXPECT_THAT(fakeWindow.calls, ElementsAreArray(expected));
  // Before any search can start.
  EXPECT_NE(searchState.searchLock, nullptr);
}

TEST(StartProgramTest, FaceStateNamesAreComparedExactly) {
  EXPECT_EQ(FaceStateNamed("正常"), FaceState::Normal);
  EXPECT_EQ(FaceStateNamed("点燃"), FaceState::Hover);
  EXPECT_EQ(FaceStateNamed("按下"), FaceState::Pressed);
  for (const char* other : {"", "正常 ", "normal", "按"})
    EXPECT_EQ(FaceStateNamed(other), std::nullopt);
}

TEST(StartProgramDeathTest, ProgramRunsTheLoopAfterCreatingTheWindowAndEndsWithZero) {
  ResetFakeWindow();
  // The fake's loop prints what ran and returns at once.
  EXPECT_EXIT(
      StartProgram(), ::testing::ExitedWithCode(0),
      "CreateMainWindow > EnableVisualStyles > .*ReleaseFaceBackground > RunMessageLoop > ");
}

TEST(StartProgramDeathTest, CloseOpensTheAboutPageAndEndsWithZero) {
  const std::string page = MakerWebPagePath();
  EXPECT_NE(page.find("about.html"), std::string::npos);
  EXPECT_EXIT(
      {
        ReplaceShellLauncher([](const ShellLaunch& launch) {
          std::fprintf(stderr, "launched %s", launch.program.c_str());
          for (const std::string& argument : launch.arguments)
            std::fprintf(stderr, " %s", argument.c_str());
          std::fflush(stderr);
          return true;
        });
        OnWindowCloseQuery();
      },
      ::testing::ExitedWithCode(0), "window hidden; launched .*" + Literally(page));
}

}  // namespace
