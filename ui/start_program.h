#pragma once

#include <memory>

class MainWindow;

// The program's entry: sets up the search state, opens the window, runs the message loop and
// ends the process.
[[noreturn]] void StartProgram();
// Runs the routine registered at start (FreeSearchState) and ends the process with `exitCode`,
// without running static destructors: workers may still be running.
[[noreturn]] void EndProgram(int exitCode);

// Creates MainWindow, runs OnWindowCreated and shows the window. Needs a QApplication and
// InitSearchState.
std::unique_ptr<MainWindow> CreateMainWindow();
// Created routine of MainWindow.
void OnWindowCreated();
// Close query of MainWindow: opens the maker's web page and ends the process with code 0.
[[noreturn]] void OnWindowCloseQuery();
