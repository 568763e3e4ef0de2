#include "platform/runtime.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ombrelix {
namespace {

std::vector<ExitRoutine> exit_routines;
std::optional<Desktop> attached_desktop;

// Given back when memory runs out, so that there is some to show the box with. It is never
// touched, and so takes only address space.
void* reserve = nullptr;
constexpr std::size_t kReserveSize = std::size_t{32} << 20;

// Not exit(): static destructors would tear down what the libraries' threads are still using, and
// do the exit routines' work after a fatal error.
[[noreturn]] void EndProcess(int exit_code) {
  std::fflush(nullptr);
  std::_Exit(exit_code);
}

}  // namespace

void RegisterExitRoutine(ExitRoutine routine) {
  if (std::ranges::count(exit_routines, routine) == 0) exit_routines.push_back(routine);
}

void EndProgram(int exit_code) {
  if (const auto desktop = std::exchange(attached_desktop, {})) desktop->destroy_windows();
  for (const ExitRoutine routine : std::exchange(exit_routines, {})) routine();
  EndProcess(exit_code);
}

void FatalError(const char* message, std::optional<int> number) {
  std::array<char, 64> code{};
  if (number) std::snprintf(code.data(), code.size(), "错误代码：%d\r\n\r\n", *number);
  std::array<char, 1024> text{};
  std::snprintf(text.data(), text.size(), "运行时出错!\r\n\r\n%s错误信息：%s\r\n", code.data(),
                message);

  // Only the main thread can show a box, and showing it may itself fail.
  static std::atomic_flag reported;
  if (!reported.test_and_set() && gettid() == getpid() && attached_desktop) {
    std::free(reserve);
    attached_desktop->show_error_box("错误", text.data());
  } else {
    std::fputs(text.data(), stderr);
  }
  EndProcess(-1);
}

void OutOfMemory(std::size_t bytes_asked_for) {
  std::array<char, 64> message{};
  std::snprintf(message.data(), message.size(), "分配 %zu 字节内存失败!", bytes_asked_for);
  FatalError(message.data());
}

void AttachDesktop(Desktop desktop) {
  attached_desktop = desktop;
  reserve = std::malloc(kReserveSize);
}

}  // namespace ombrelix

// Replaced because a new-handler is not told how many bytes were asked for.
void* operator new(std::size_t size) {
  void* block = std::malloc(std::max<std::size_t>(size, 1));
  if (!block) ombrelix::OutOfMemory(size);
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
