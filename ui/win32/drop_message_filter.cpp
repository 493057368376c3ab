#include "ui/win32/drop_message_filter.h"

#include <array>

namespace {

// The drop's messages; 0x0049 (WM_COPYGLOBALDATA, not named by the headers) carries the dropped
// paths' memory across.
constexpr std::array<UINT, 3> kDropMessages = {WM_DROPFILES, WM_COPYDATA, 0x0049};

}  // namespace

void AllowDropsFromLowerIntegrity(HWND window) {
  for (const UINT message : kDropMessages)
    ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
}
