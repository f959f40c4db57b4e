// Test support for the sanitizer build: leaks that belong to system libraries, not to us.
// libdbus keeps its session connection's buffers for the life of the process (SDL's X11 driver
// opens that connection and SDL 2.26 cannot shut libdbus down).
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
