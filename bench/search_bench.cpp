// The search proper against one grep process over the same lines, and against the number of words.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lookup/search.h"
#include "platform/text/encoding.h"

namespace ombrelix {
namespace {

void TimeSearch(benchmark::State& state, const GbkText& words) {
  while (state.KeepRunning()) benchmark::DoNotOptimize(Search(words));
}

void TimeGrep(benchmark::State& state, const char* word) {
  // Not /dev/null, for which grep stops at the first match.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/zero", O_WRONLY, 0);
  std::array<const char*, 6> arguments = {"grep", "-iF", "--", word, CATALOGUE_FILE, nullptr};
  while (state.KeepRunning()) {
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, const_cast<char**>(arguments.data()),
                     environ) == 0) {
      waitpid(pid, &status, 0);
    }
    if (status != 0) state.SkipWithError("grep failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}

// Command names: real words, and all different.
WordList FirstNames(int count) {
  const ArrayBlock lines = SplitText(CommandCatalogue, "\r\n"_gbk);
  WordList words;
  for (int i = 0; i < count; ++i) words += SplitText(lines[i], " "_gbk).front() + "\r\n"_gbk;
  return words;
}

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, double> times;
};

BENCHMARK_CAPTURE(TimeSearch, cat, "cat"_gbk);
BENCHMARK_CAPTURE(TimeGrep, cat, "cat")->UseRealTime();
BENCHMARK_CAPTURE(TimeSearch, hyphen, "-"_gbk);
BENCHMARK_CAPTURE(TimeGrep, hyphen, "-")->UseRealTime();
BENCHMARK_CAPTURE(TimeSearch, 5_words, FirstNames(5));
BENCHMARK_CAPTURE(TimeSearch, 50_words, FirstNames(50));
BENCHMARK_CAPTURE(TimeSearch, 500_words, FirstNames(500));

}  // namespace
}  // namespace ombrelix

int main() {
  ombrelix::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ratio = [&](const char* a, const char* b) {
    return reporter.times.at(a) / reporter.times.at(b);
  };
  std::printf("\ngrep / search, \"cat\":  %.1f (aim: 5 or more)\n",
              ratio("TimeGrep/cat", "TimeSearch/cat"));
  std::printf("grep / search, \"-\":    %.1f (aim: 5 or more)\n",
              ratio("TimeGrep/hyphen", "TimeSearch/hyphen"));
  std::printf("50 words / 5 words:    %.1f (linear: 10)\n",
              ratio("TimeSearch/50_words", "TimeSearch/5_words"));
  std::printf("500 words / 50 words:  %.1f (linear: 10)\n\n",
              ratio("TimeSearch/500_words", "TimeSearch/50_words"));
}
