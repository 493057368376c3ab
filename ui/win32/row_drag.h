#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <objidl.h>

#include <functional>

// Drags the selected rows of the result list out of `window`, offered as a copy or a link and never
// as a move, which would let the other program delete the files. Returns when the drag has ended.
void DragSelectedRows(HWND window);

// What runs the drag: the system's DoDragDrop with the window's drop source. Tests put their own
// in to look at what a drag offers without a real one; the one replaced is returned, to be put
// back, and an empty function stands for the system's own.
using DragStarter = std::function<void(IDataObject* data, DWORD allowedEffects)>;
DragStarter ReplaceDragStarter(DragStarter starter);
