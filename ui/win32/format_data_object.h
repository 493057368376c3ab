#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <objidl.h>

#include <vector>

#include "platform/win32/com_ptr.h"
#include "ui/win32/row_formats.h"

// A data object that serves fixed formats from global memory, a copy at every request, and takes
// no data of its own (SetData fails).
ComPtr<IDataObject> MakeFormatDataObject(std::vector<RowFormat> formats);
