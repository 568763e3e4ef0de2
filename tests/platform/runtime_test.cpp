/*
 * Checks the ways the program can end, by exit code and by what reaches stderr. Each ending runs
 * in the child process of a death test, so StartUp is part of the tested statement and leaves the
 * test process itself untouched.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace ombrelix {
namespace {

void First() { std::fputs("first ", stderr); }
void Second() { std::fputs("second ", stderr); }

void StartUp() {
  AttachDesktop({
      .show_error_box = [](const char* caption,
                           const char* text) { std::fprintf(stderr, "[%s]%s", caption, text); },
      .destroy_windows = [] { std::fputs("windows ", stderr); },
  });
  // First is registered twice, yet the expected output names it once.
  for (const ExitRoutine routine : {First, Second, First}) RegisterExitRoutine(routine);
}

TEST(Runtime, EndDestroysTheWindowsThenRunsEachRoutineOnceInOrder) {
  EXPECT_EXIT((StartUp(), EndProgram(7)), testing::ExitedWithCode(7), "^windows first second $");
}

TEST(Runtime, AFatalErrorShowsTheBoxAndRunsNoRoutine) {
  EXPECT_EXIT((StartUp(), FatalError("坏了", 12)), testing::ExitedWithCode(255),
              "^\\[错误]运行时出错!\r\n\r\n错误代码：12\r\n\r\n错误信息：坏了\r\n$");
}

TEST(Runtime, AnotherThreadPrintsItsFatalErrorInstead) {
  // The 42 is the argument of OutOfMemory. The output lacks the "[错误]" that the box callback would
  // print, which shows that the box was not used.
  EXPECT_EXIT((StartUp(), std::thread(OutOfMemory, 42).join()), testing::ExitedWithCode(255),
              "^运行时出错!\r\n\r\n错误信息：分配 42 字节内存失败!\r\n$");
}

}  // namespace
}  // namespace ombrelix
