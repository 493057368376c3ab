#include "ui/maker_web_page.h"

#include "platform/file_reader.h"
#include "platform/path_separator.h"
#include "platform/program_folder.h"
#include "platform/shell_services.h"

std::string MakerWebPagePath() {
  const std::string folder = ProgramFolder();
  const std::string besideProgram = folder + kPathSeparator + kMakerWebPage;
  if (ReadOnlyFile(besideProgram).IsOpen()) return besideProgram;
  // Installed: <prefix>/bin/velquist beside <prefix>/share/velquist/about.html.
  const std::string prefix = folder.substr(0, folder.rfind(kPathSeparator));
  return prefix + kPathSeparator + "share" + kPathSeparator + "velquist" + kPathSeparator +
         kMakerWebPage;
}

std::string MakerWebPageAddress() { return FileUrlOf(MakerWebPagePath()); }
