/*
 * Declares the Qt Test classes for the window, one per area of behaviour, so that one program can
 * build and run them together. Qt Test finds the private slots through the meta-object that
 * Q_OBJECT asks for and runs them in the order declared. A slot whose name ends in _data is no
 * test: it fills a table of rows for the slot of the same name without the suffix, which then runs
 * once per row. Only ControlTableTest keeps a member between slots.
 */
#pragma once

#include <QObject>
#include <memory>

#include "tests/ui/qt/window_fixture.h"

class ControlTableTest : public QObject {
  Q_OBJECT
 private slots:
  /* Qt Test calls init() before and cleanup() after each test slot, and around each row of a slot
     with data. It knows them by these exact names; under another name they would run as ordinary
     tests. */
  void init();
  void cleanup();
  void controlsStandWhereTheLayoutPutsThem_data();
  void controlsStandWhereTheLayoutPutsThem();
  void windowHasCaptionSizeIconAndNoLayouts();
  void controlsHoldTheirContentAtStart();
  void menuOffersThreeActionsInOrder();
  void rightPressOnEmptyListPopsUpMenu();

 private:
  /* Held by pointer because OpenWindow opens its window in its constructor. ui_tests.cpp builds
     all test objects before running the first, so a plain member would open a window long before
     it is needed. */
  std::unique_ptr<OpenWindow> window_;
};

class SearchTest : public QObject {
  Q_OBJECT
 private slots:
  /* The two names must change together: without a matching _data slot the test runs once, with no
     row to fetch from. */
  void searchFromControlsListsMatchingFiles_data();
  void searchFromControlsListsMatchingFiles();
  /* The click that starts a search returns only when the search has ended, so whatever is to
     happen during it has to be arranged before the click. */
  void stopClickedDuringSearchEndsItEarly();
  void manyRowsAreAllPresentWhenStartReturns();
  void inputsStayUsableDuringSearch();
  void textTheCodePageCannotHoldIsNotSearched();
  void searchEndingInTheBackgroundAsksForAttention_data();
  void searchEndingInTheBackgroundAsksForAttention();
};

class AppendResultTest : public QObject {
  Q_OBJECT
 private slots:
  void appendsFromManyThreadsAreAllInTheListOnReturn();
  void appendOnWindowThreadCountsAtOnce();
  void statusTextChangesAtOnce();
  void batchWaitServesRowsHandedOver();
};

class FolderAndHintsTest : public QObject {
  Q_OBJECT
 private slots:
  void chosenFolderIsStoredWithOneFinalSeparator_data();
  void chosenFolderIsStoredWithOneFinalSeparator();
  void cancelledDialogChangesNothing_data();
  void cancelledDialogChangesNothing();
  void touchingInputsShowsHints_data();
  void touchingInputsShowsHints();
  void subfoldersBoxStillToggles();
};

/* The routine tests have a class of the same name in an unnamed namespace, working on a fake
   window; the two never meet at link time. */
class ResultActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void menuItemsHandTheRightTargetToTheShell_data();
  void menuItemsHandTheRightTargetToTheShell();
  void withoutCurrentRowMenuItemsDoNothing();
  void rowsKeepTheFolderOfTheSearchThatListedThem();
  void currentRowCaptionShowsInStatusBar();
  void rightPressMakesPointedRowCurrentThenPopsUpMenu();
};

class KeysAndGesturesTest : public QObject {
  Q_OBJECT
 private slots:
  void doubleClickOrEnterOnARowOpensItAsTheMenuWould_data();
  void doubleClickOrEnterOnARowOpensItAsTheMenuWould();
  void doubleClickBelowTheRowsOpensNothing();
  void enterInTheSearchBoxStartsASearch();
  void enterDuringASearchStartsNoOther();
  void accessiblePressAndEnterStartOneSearch();
  void escapeDuringASearchStopsIt();
  void escapeWhileIdleRequestsNoStop();
  void menuKeysPopUpTheMenuAtTheCurrentRow_data();
  void menuKeysPopUpTheMenuAtTheCurrentRow();
  void menuKeysWithoutCurrentRowPopUpNothing();
  void droppedFolderOrFileChoosesTheFolder_data();
  void droppedFolderOrFileChoosesTheFolder();
  void textDroppedOnTheSearchBoxIsTypedNotChosen();
  void droppedPathsAreNeverTakenAsAMove();
  void copyPutsTheSelectedRowsPathsOnTheClipboard();
  void toolTipsSayWhatTheControlsDo_data();
  void toolTipsSayWhatTheControlsDo();
  void tabMovesThroughTheControlsInTheOrderOfASearch();
  void imageButtonsClickOnSpaceAndEnter();
  void keyboardStartedSearchLeavesTheFocusInTheSearchBox();
};

/* The list in ui_tests.cpp decides the order in which classes run, not the order here, and it puts
   this class last. A new class must be added there as well, or that program never runs it. */
class CloseTest : public QObject {
  Q_OBJECT
 private slots:
  void closeRequestOpensWebPageAndEndsWithZero_data();
  void closeRequestOpensWebPageAndEndsWithZero();
  void closeDuringAHungReadTakesTheWindowAwayAtOnce_data();
  void closeDuringAHungReadTakesTheWindowAwayAtOnce();
};

class StalledSearchTest : public QObject {
  Q_OBJECT
 private slots:
  void stopGivesTheWindowBackWhateverTheFiles_data();
  void stopGivesTheWindowBackWhateverTheFiles();
};

/* unsearched_notice_test.cpp declares this class itself instead of including this header, so a
   slot added or renamed there has to change here too. */
class UnsearchedNoticeTest : public QObject {
  Q_OBJECT
 private slots:
  void aFailedReadIsNamedUntilTheNextStart();
};

class ImageButtonTest : public QObject {
  Q_OBJECT
 private slots:
  void showsTheFaceOfItsStateWithMagentaSeeThrough();
  void withoutFacesItStillDeliversClicks();
};

class ButtonFaceTest : public QObject {
  Q_OBJECT
 private slots:
  void tintBlendsFillOverBaseAndEmptyCaptionDrawsNothing_data();
  void tintBlendsFillOverBaseAndEmptyCaptionDrawsNothing();
  void cornersStayTransparentUnderGlyphs_data();
  void cornersStayTransparentUnderGlyphs();
  void paintedFaceIsCutFromTheButtonsBlockOfTheBackground();
  void otherStateNamesSetNothing_data();
  void otherStateNamesSetNothing();
  void startUpPaintsAllNineFaces_data();
  void startUpPaintsAllNineFaces();
  void hoverCaptionMovesUpLeftAndPressedRight_data();
  void hoverCaptionMovesUpLeftAndPressedRight();
  void buttonShowsItsStatesFaceWithSeeThroughCorners();
  void captionsStayFourPixelsInsideTheirFaces_data();
  void captionsStayFourPixelsInsideTheirFaces();
};

class AccessibilityTest : public QObject {
  Q_OBJECT
 private slots:
  void statusPartsExposeTheirText();
  void statusNameFollowsTheTextPerFrame();
  void endOfASearchIsAnnouncedAndTheCountIsNot();
  void unsearchedNoticeIsAnnouncedWithTheSummary();
  void imageButtonsAreNamedByTheirCaptions();
};

class RowTipTest : public QObject {
  Q_OBJECT
 private slots:
  /* There is no cleanup() here, so what a slot leaves behind lasts until the slot itself or the
     next init() deals with it. */
  void init();
  void hoveringARowShowsItsPathAndBelowItsTip();
  void arrowKeysShowTheTipBesideTheRowAfterTheTipDelay();
  void accessibleDescriptionCarriesTheTip();
  void tipOfAFourGibibyteFileNeverBlocksTheWindow();
};

class RowsAsFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void ctrlCCopiesTheFilesAsFilesAndThePathsAsText();
  void draggedRowsCarryTheFilesAndThePathsAsACopyOrLink();
  void rowsDroppedBackOnTheWindowChooseNothing();
};
