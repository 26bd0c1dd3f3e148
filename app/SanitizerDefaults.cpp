// The sanitizer build's own settings, built into the program and the tests so that a run of either
// needs nothing set; ASAN_OPTIONS and LSAN_OPTIONS given by hand still come on top. Nothing calls
// these functions, so each executable compiles this file itself: from a library it would be left
// out. In any other build this file is empty.

#include "engine/base/AddressSanitizer.h"

#if defined(LUMETTA_ADDRESS_SANITIZER)

// The GL driver's modules stay loaded in this build (GLContext.cpp), so the leak check sees what
// they hold as reachable; but the sanitizer's record of dynamic thread-local storage goes stale
// when other modules unload, and its leak scan then crashes, so it is not kept. The known leak
// let through below is not announced at every exit either: a clean run prints nothing.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:print_suppressions=0";
}

// The D-Bus library that SDL opens keeps one buffer (1,032 bytes) it never frees, in any SDL
// program that opens a window. Only that library's leak is let through: a leak of ours still
// fails the run.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

#endif
