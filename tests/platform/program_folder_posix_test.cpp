#include "platform/program_folder.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, NamesTheFolderOfTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_NE(folder.back(), '/');
  // The file of that name in the folder is the very program that runs.
  struct stat named;
  struct stat running;
  ASSERT_EQ(stat((folder + "/platform_tests").c_str(), &named), 0);
  ASSERT_EQ(stat("/proc/self/exe", &running), 0);
  EXPECT_EQ(named.st_dev, running.st_dev);
  EXPECT_EQ(named.st_ino, running.st_ino);
}

}  // namespace
