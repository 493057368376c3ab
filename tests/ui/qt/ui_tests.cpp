// Runs every test class of the window; each class may be picked by name as the first argument.

#include <QApplication>
#include <QTest>
#include <cstring>

#include "tests/ui/qt/test_classes.h"
#include "tests/ui/qt/window_fixture.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ControlTableTest controlTable;
  SearchTest search;
  AppendResultTest appendResult;
  FolderAndHintsTest folderAndHints;
  ResultActionsTest resultActions;
  ImageButtonTest imageButton;
  ButtonFaceTest buttonFace;
  KeysAndGesturesTest keysAndGestures;
  CloseTest close;
  StalledSearchTest stalledSearch;
  UnsearchedNoticeTest unsearchedNotice;
  AccessibilityTest accessibility;
  RowTipTest rowTip;
  RowsAsFilesTest rowsAsFiles;
  QObject* all[] = {&controlTable,     &imageButton,   &buttonFace,  &appendResult,
                    &folderAndHints,   &resultActions, &rowsAsFiles, &search,
                    &keysAndGestures,  &accessibility, &rowTip,      &stalledSearch,
                    &unsearchedNotice, &close};
  int failures = 0;
  for (QObject* test : all) {
    // "ui_tests SearchTest -v2" runs one class with Qt Test's own arguments.
    if (argc > 1 && argv[1][0] != '-') {
      if (std::strcmp(argv[1], test->metaObject()->className()) != 0) continue;
      failures += QTest::qExec(test, argc - 1, argv + 1);
      continue;
    }
    failures += QTest::qExec(test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
