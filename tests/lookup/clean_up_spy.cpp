// Preloaded into the program, to show when the shared request object cleans up libcurl.
#include <cstdio>
#include <cstdlib>

// The program's sandboxed children could not load this library.
[[maybe_unused]] const int kNotForChildren = unsetenv("LD_PRELOAD");

extern "C" void curl_global_cleanup() { std::fputs("cleaned up\n", stderr); }
