// A shared library without the entry points of a control library, for the
// registration tool's refusal and for the browser, which must never load it
// for a page. Loaded with VEXLO_TEST_LOADED naming a file, it leaves that
// file behind: the tests see whether anybody loaded it.
#include <cstdio>
#include <cstdlib>

extern "C" int NotAControl() { return 0; }

__attribute__((constructor)) static void MarkLoaded() {
  if (const char* mark = std::getenv("VEXLO_TEST_LOADED"))
    if (FILE* f = std::fopen(mark, "w")) std::fclose(f);
}
