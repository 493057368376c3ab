#pragma once

#include <windows.h>

// Lets tests give listed entries what Wine's file system cannot hold (the attributes of cloud
// placeholders, reparse tags): `adjust` sees each entry as the system listed it, before the
// listing looks at it. nullptr removes it.
using ListedEntryAdjuster = void (*)(WIN32_FIND_DATAW& entry);
void InstallListedEntryAdjuster(ListedEntryAdjuster adjust);
