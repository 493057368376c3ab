#pragma once

#include <memory>

class MainWindow;

// Creates MainWindow, installs the toolkit's folder dialog, runs OnWindowCreated and shows the
// window. Needs a QApplication and InitSearchState.
std::unique_ptr<MainWindow> OpenMainWindow();
