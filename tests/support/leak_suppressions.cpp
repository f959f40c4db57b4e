// Test support for the sanitizer build: leaks that belong to system libraries, not to us.
#include "support/leak_suppressions.h"

extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return kaldervine::testing::kLeakSuppressions;
}
