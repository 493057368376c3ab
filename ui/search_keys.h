#pragma once

// Enter in 文本查找框: starts a search as a click on 图形按钮开始 would, only while it is enabled.
void OnSearchBoxEnter();
// Esc anywhere in MainWindow: while a search runs, asks it to stop as a click on 图形按钮停止
// would; otherwise nothing.
void OnEscapeKey();
