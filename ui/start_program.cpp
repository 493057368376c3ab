#include "ui/start_program.h"

#include <cstdio>
#include <cstdlib>

#include "engine/search_state.h"
#include "platform/cloud_placeholders.h"
#include "platform/process_privilege.h"
#include "platform/shell_services.h"
#include "ui/button_faces.h"
#include "ui/maker_web_page.h"
#include "ui/window_ops.h"

namespace {

// The routine EndProgram runs before the process ends.
void (*atProgramEnd)() = nullptr;

}  // namespace

void StartProgram() {
  // Before anything is listed: a disguised placeholder would be opened, and so downloaded.
  ExposeCloudPlaceholders();
  InitSearchState();
  atProgramEnd = FreeSearchState;
  CreateMainWindow();
  RunMessageLoop();
  EndProgram(0);
}

void EndProgram(int exitCode) {
  if (atProgramEnd != nullptr) atProgramEnd();
  std::fflush(nullptr);
  // No static destructors and no atexit routines: workers may still be running.
  std::_Exit(exitCode);
}

void OnWindowCreated() {
  EnableVisualStyles();
  // Neither outcome matters: the program works the same without the privilege or the priority.
  EnableDebugPrivilege();
  SetProcessPriority(kRealtimePriorityClass);
  searchState.searchLock = CreateSearchLock();
  SetStatusText(0, "  先设置要搜索的文件夹！@@。");
  SetEnabled(WindowControl::文本查找框, true);
  PaintButtonFaces();
}

void PaintButtonFaces() {
  LoadFaceBackground();
  for (const ButtonFaceRow& row : kButtonFaces) {
    PaintButtonFace(row.button, row.fillColour, row.alpha, row.caption, row.captionColour,
                    row.captionX, row.captionY, row.stateName);
  }
  ReleaseFaceBackground();
}

void OnWindowCloseQuery() {
  HideMainWindow();
  OpenWebPageFile(MakerWebPagePath());
  EndProgram(0);
}
