// The window operations of the window's own routines on the fake window.

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/fake_window.h"
#include "ui/button_faces.h"
#include "ui/start_program.h"
#include "ui/window_ops.h"

namespace {

const char* ButtonName(ImageButtonId button) {
  switch (button) {
    case ImageButtonId::图形按钮选择: return "图形按钮选择";
    case ImageButtonId::图形按钮开始: return "图形按钮开始";
    case ImageButtonId::图形按钮停止: return "图形按钮停止";
  }
  return "?";
}

}  // namespace

bool IsEnabled(WindowControl control) {
  const auto found = fakeWindow.enabled.find(control);
  return found == fakeWindow.enabled.end() || found->second;
}

int32_t GetCurrentResultIndex() { return fakeWindow.currentRow; }

std::vector<int32_t> GetSelectedResultIndexes() { return fakeWindow.selectedRows; }

std::string GetResultCaption(int32_t row) {
  const std::vector<std::string> captions = ResultCaptions();
  if (row < 0 || static_cast<size_t>(row) >= captions.size()) return std::string();
  return captions[static_cast<size_t>(row)];
}

uint64_t GetResultMatchOffset(int32_t row) {
  const std::vector<ResultRow> rows = ResultRows();
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return 0;
  return rows[static_cast<size_t>(row)].matchOffset;
}

void SetFolderBoxText(const std::string& nativePath) {
  fakeWindow.folderBoxText = nativePath;
  fakeWindow.calls.push_back("SetFolderBoxText " + nativePath);
}

void PopupResultMenu() {
  fakeWindow.calls.push_back("PopupResultMenu");
  if (fakeWindow.onMenu) fakeWindow.onMenu();
}

void PopupResultMenuAtRow(int32_t row) {
  fakeWindow.calls.push_back("PopupResultMenuAtRow " + std::to_string(row));
  if (fakeWindow.onMenu) fakeWindow.onMenu();
}

void SetClipboardRows(const HandedRows& rows) {
  fakeWindow.clipboardText = rows.text;
  fakeWindow.clipboardFiles = rows.files;
}

void EnableVisualStyles() { fakeWindow.calls.push_back("EnableVisualStyles"); }

void CreateMainWindow() {
  fakeWindow.calls.push_back("CreateMainWindow");
  OnWindowCreated();
}

// The window system would run the loop until the window closes; the fake's ends at once and
// tells the test what ran before it, on one line, since the process ends right after.
void RunMessageLoop() {
  fakeWindow.calls.push_back("RunMessageLoop");
  for (const std::string& call : fakeWindow.calls) std::fprintf(stderr, "%s > ", call.c_str());
  std::fflush(stderr);
}

void HideMainWindow() {
  fakeWindow.calls.push_back("HideMainWindow");
  std::fprintf(stderr, "window hidden; ");
}

void LoadFaceBackground() { fakeWindow.calls.push_back("LoadFaceBackground"); }

void PaintButtonFace(ImageButtonId button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName) {
  char colours[32];
  std::snprintf(colours, sizeof colours, "%06X %d %06X", fillColour, alpha, captionColour);
  fakeWindow.calls.push_back(std::string("PaintButtonFace ") + ButtonName(button) + " " +
                             stateName + " " + colours + " " + caption + " " +
                             std::to_string(captionX) + "," + std::to_string(captionY));
}

void ReleaseFaceBackground() { fakeWindow.calls.push_back("ReleaseFaceBackground"); }
