// Choosing the search folder, and the hints shown when the user touches the inputs.

#include "ui/folder_chooser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/path_separator.h"
#include "tests/ui/routine_fixture.h"

namespace {

constexpr char kSeparator[] = {kPathSeparator, '\0'};

struct FolderCase {
  const char* name;
  std::string answer;
  std::string folder;
  friend void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.name; }
};

class FolderChoiceTest : public RoutineFixture, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderChoiceTest, ChosenFolderIsStoredWithOneFinalSeparator) {
  dialogAnswer = GetParam().answer;
  OnSelectFolderClick();
  ASSERT_EQ(dialogTitles, std::vector<std::string>{"Please choose a catalogue"});
  EXPECT_EQ(searchState.searchFolder, GetParam().folder);
  // The box shows the path exactly as the dialog gave it.
  EXPECT_EQ(fakeWindow.folderBoxText, GetParam().answer);
  EXPECT_EQ(fakeWindow.statusText[0], GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FolderChoiceTest,
    ::testing::Values(
        FolderCase{"WithoutFinalSeparator", Native("/data/projects"), Native("/data/projects/")},
        FolderCase{"WithFinalSeparator", Native("/data/projects/"), Native("/data/projects/")},
        FolderCase{"Root", kSeparator, kSeparator},
        FolderCase{"CjkName", Native("/数据/项目"), Native("/数据/项目/")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, CancelledDialogChangesNothing) {
  for (const std::string& earlier : {std::string(), Native("/data/projects")}) {
    SCOPED_TRACE("earlier choice: " + earlier);
    dialogAnswer = earlier;
    if (!earlier.empty()) OnSelectFolderClick();
    const std::string folderBefore = searchState.searchFolder;
    const std::string boxBefore = fakeWindow.folderBoxText;
    const std::string part0Before = fakeWindow.statusText[0];

    dialogAnswer.clear();
    OnSelectFolderClick();

    EXPECT_EQ(searchState.searchFolder, folderBefore);
    EXPECT_EQ(fakeWindow.folderBoxText, boxBefore);
    EXPECT_EQ(fakeWindow.statusText[0], part0Before);
  }
}

TEST_F(RoutineFixture, TouchingInputsShowsHintsOverWhateverPart0Showed) {
  const struct {
    void (*routine)();
    const char* hint;
  } cases[] = {
      {OnSubfoldersClick, "  请尽量减少搜索范围。文件多的情况下非常慢！"},
      {OnSearchBoxLeftDown, "  在此输入你要查找的内容，比如 Oxandre"},
  };
  for (const auto& touch : cases) {
    SCOPED_TRACE(touch.hint);
    dialogAnswer = Native("/data");
    OnSelectFolderClick();
    touch.routine();
    EXPECT_EQ(fakeWindow.statusText[0], touch.hint);
    // Again after something else was shown.
    SetStatusText(0, "  搜索完毕，总耗时5毫秒。找到文件总数1");
    touch.routine();
    EXPECT_EQ(fakeWindow.statusText[0], touch.hint);
  }
}

}  // namespace
