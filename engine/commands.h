#pragma once

// Click routine of 图形按钮开始: prepares a search and runs it to its end.
void OnStartClick();
// Click routine of 图形按钮停止: asks the running scan to end at its next check.
void OnStopClick();
