#pragma once

#include <string>
#include <vector>

// Result rows handed to another program, copied or dragged: their full paths as text, for an
// editor, and the files among them that still exist, for a file manager or a mail's attachments.
// A row whose file is gone stays in the text: the user still sees which path it was.
struct HandedRows {
  // Native full paths, "\n" between them.
  std::string text;
  // The native full paths that still name a file, in the rows' order.
  std::vector<std::string> files;
};
