#include "ui/win32/row_drag.h"

// After windows.h, which they need.
#include <ole2.h>
#include <shlobj.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/com_ptr.h"
#include "platform/win32/shell_path.h"
#include "ui/result_actions.h"
#include "ui/win32/com_object.h"
#include "ui/win32/format_data_object.h"
#include "ui/win32/row_formats.h"
#include "ui/window_ops.h"

namespace {

bool PointerOver(HWND window) {
  POINT pointer;
  if (!GetCursorPos(&pointer)) return false;
  const HWND under = WindowFromPoint(pointer);
  return under != nullptr && GetAncestor(under, GA_ROOT) == window;
}

// The drag follows the left button, which the list's own drag starts with; Esc cancels it. Rows
// let go over their own window are not dropped: the window would take them as a folder dropped
// from outside and choose it.
class DropSource final : public ComObject<IDropSource> {
 public:
  explicit DropSource(HWND window) : window_(window) {}

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    if ((keys & MK_LBUTTON) != 0) return S_OK;
    return PointerOver(window_) ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  const HWND window_;
};

DragStarter& InstalledStarter() {
  static DragStarter starter;
  return starter;
}

void StartDrag(HWND window, IDataObject* data, DWORD allowedEffects) {
  if (InstalledStarter()) {
    InstalledStarter()(data, allowedEffects);
    return;
  }
  const ComPtr<IDropSource> source(new DropSource(window));
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(data, source.get(), allowedEffects, &effect);
}

// The shell's own data object for the files, which Explorer, mail programs and editors know
// best, with the rows' text set on it; null where the shell makes none (Wine makes none).
ComPtr<IDataObject> ShellDataObject(const HandedRows& rows) {
  std::vector<ItemList> items;
  std::vector<PCUITEMID_CHILD> children;
  for (const std::string& file : rows.files) {
    ItemList item = ShellItemOf(file);
    if (item == nullptr) return nullptr;
    children.push_back(item.get());
    items.push_back(std::move(item));
  }
  // The desktop is the parent of every file, and an absolute item list is its child.
  IDataObject* made = nullptr;
  if (FAILED(SHCreateDataObject(nullptr, static_cast<UINT>(children.size()), children.data(),
                                nullptr, IID_PPV_ARGS(&made))))
    return nullptr;
  ComPtr<IDataObject> data(made);
  RowFormat text = RowsText(rows);
  if (text.memory == nullptr) return nullptr;
  FORMATETC format{text.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = text.memory.get();
  if (FAILED(data->SetData(&format, &medium, TRUE))) return nullptr;
  // Taken over by the data object.
  text.memory.release();
  return data;
}

// The shell's data object when any file exists and the shell makes one; else the rows' own
// formats: the text alone, or the text with the files as CF_HDROP.
ComPtr<IDataObject> RowsDataObject(const HandedRows& rows) {
  if (!rows.files.empty())
    if (ComPtr<IDataObject> shell = ShellDataObject(rows)) return shell;
  std::vector<RowFormat> formats = RowFormats(rows);
  if (formats.empty()) return nullptr;
  return MakeFormatDataObject(std::move(formats));
}

}  // namespace

void DragSelectedRows(HWND window) {
  const std::vector<int32_t> rows = GetSelectedResultIndexes();
  if (rows.empty()) return;
  const ComPtr<IDataObject> data = RowsDataObject(HandRows(rows));
  if (data != nullptr) StartDrag(window, data.get(), DROPEFFECT_COPY | DROPEFFECT_LINK);
}

DragStarter ReplaceDragStarter(DragStarter starter) {
  return std::exchange(InstalledStarter(), std::move(starter));
}
