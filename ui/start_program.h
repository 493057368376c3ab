#pragma once

// Start-up and shut-down of the program, the same for every window.

// The program's entry: sets up the search state, opens the window, runs the message loop and
// ends the process.
[[noreturn]] void StartProgram();
// Runs the routine registered at start (FreeSearchState) and ends the process with `exitCode`,
// without running static destructors: workers may still be running.
[[noreturn]] void EndProgram(int exitCode);

// Created routine of MainWindow: privilege and priority, the search lock, the first hint, and
// the nine button faces.
void OnWindowCreated();
// The nine faces of the image buttons, composed from the buttons as they now stand: at start-up,
// and again when the window's scale or the screen's pixel density changes.
void PaintButtonFaces();
// Close query of MainWindow: takes the window off the screen, opens the maker's web page and ends
// the process with code 0.
[[noreturn]] void OnWindowCloseQuery();
