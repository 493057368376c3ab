#pragma once

// The main of a program that runs one test class of the window: the application first, as the
// window needs it, then the class with Qt Test's own arguments.

#include <QApplication>
#include <QTest>

#define VELQUIST_QT_TEST_MAIN(TestClass)    \
  int main(int argc, char** argv) {         \
    QApplication application(argc, argv);   \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
