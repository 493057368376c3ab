#include "tests/support/stall_fs_control.h"

#include <sstream>

std::string ControlReport(const StallTree& tree, const StallGate& gate) {
  const StallGate::Counts counts = gate.Now();
  std::ostringstream report;
  report << "blocked " << counts.blocked << "\ncrawling " << counts.crawling << "\nreleased-all "
         << counts.releasedAll << '\n';
  for (const StallNode* node : tree.StalledNodes())
    report << "entry " << node->calls << ' ' << node->active << ' ' << node->name << '\n';
  return report.str();
}

bool RunControlCommand(std::string_view text, StallGate& gate) {
  constexpr std::string_view kWhiteSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  if (text == "release") {
    gate.Release();
  } else if (text == "release-all") {
    gate.ReleaseAll();
  } else {
    return false;
  }
  return true;
}
