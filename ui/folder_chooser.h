#pragma once

// Click routine of 图形按钮选择: the chosen folder becomes the search folder.
void OnSelectFolderClick();
// Click routine of 选择框_含子目录: a hint only; the box toggles by itself.
void OnSubfoldersClick();
// Left press on 文本查找框: a hint.
void OnSearchBoxLeftDown();
