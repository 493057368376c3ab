#pragma once

// Result rows in the clipboard formats that a copy and a drag hand over.

#include <windows.h>
// After windows.h, which it needs.
#include <objidl.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "ui/handed_rows.h"

struct GlobalFreer {
  void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using GlobalMemory = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalFreer>;

// A copy of `size` bytes in movable global memory; null when there was none to have.
GlobalMemory GlobalMemoryWith(const void* bytes, size_t size);

// A format's bytes in movable global memory, the form the clipboard and OLE take.
struct RowFormat {
  CLIPFORMAT format;
  GlobalMemory memory;
};

// CF_UNICODETEXT: the paths with CR LF between them.
RowFormat RowsText(const HandedRows& rows);
// The text, and while any file exists the files as CF_HDROP, with "Preferred DropEffect" saying
// that a paste copies them. Empty when the memory for any of them could not be had.
std::vector<RowFormat> RowFormats(const HandedRows& rows);
