#pragma once

#include <string>

// Click routine of 图形按钮选择: the chosen folder becomes the search folder.
void OnSelectFolderClick();
// What every way of choosing a folder does with a non-empty native path: it becomes the search
// folder with one final separator, and the folder box shows it as given.
void ChooseSearchFolder(const std::string& chosen);
// Click routine of 选择框_含子目录: a hint only; the box toggles by itself.
void OnSubfoldersClick();
// Left press on 文本查找框: a hint.
void OnSearchBoxLeftDown();
