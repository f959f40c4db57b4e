// The file a save has in progress (its hidden temporary), removed by every way out of the
// program, the signal that ends it at once included.
#pragma once

namespace kaldervine {

// From now on the file `path` is removed if the program ends; one at a time, a later call
// replacing an earlier one. A path longer than the system's PATH_MAX is not kept.
void removeOnExit(const char* path);
// The file of removeOnExit is no longer to be removed (it has been renamed or unlinked).
void keepOnExit();
// Removes that file, if there is one; async-signal-safe, for the handlers of the signals.
void removeExitFile();

}  // namespace kaldervine
