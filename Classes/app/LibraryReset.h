#pragma once

namespace KRV {

// Returns every process-wide object of the library to its first-use state: the application object,
// the game object, models, the text table, the sheet registry, sound, random numbers and the host
// bridge. Tests and the desktop host call it before a fresh start; the engine is reset separately.
void resetLibraryState();

}  // namespace KRV
