#include <QApplication>

#include "ui/start_program.h"

int main(int, char** argv) {
  // The program takes no command line; Qt still wants the program's name.
  static int argc = 1;
  // Never destroyed: the process ends through EndProgram, past every destructor.
  new QApplication(argc, argv);
  // Wayland desktops find the desktop entry, and with it the icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.velquist.velquist"));
  StartProgram();
}
