#pragma once
// BrowserStorage: in the web build the data folder (settings, progress, last.replay) lives in the
// browser's IndexedDB. The page's start-up script (browser_storage.js) mounts it over the folder
// the settings store opens by default and reads it back before the program starts; every file
// the engine commits is copied back to IndexedDB soon after, so a reload keeps it. On the
// desktop there is nothing to do.

namespace Engine {

#ifdef __EMSCRIPTEN__
// Starts copying changed files to IndexedDB; a change made while a copy runs starts another
// once it is done, so the last change always reaches it.
void PersistBrowserFiles();
#else
inline void PersistBrowserFiles() {}
#endif

}  // namespace Engine
