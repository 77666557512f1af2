#include "engine/web/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace Engine {

void PersistBrowserFiles() {
    // FS.syncfs may not run twice at once (the second call fails): one at a time, and a request
    // that arrives meanwhile runs after it.
    // clang-format off
    EM_ASM({
        const store = Module.rrBrowserStorage || (Module.rrBrowserStorage = {busy: false, again: false});
        if (store.busy) {
            store.again = true;
            return;
        }
        const run = function() {
            store.busy = true;
            store.again = false;
            FS.syncfs(false, function(error) {
                store.busy = false;
                if (error) console.warn('saves: could not write to IndexedDB: ' + error);
                if (store.again) run();
                if (Module.onSaved) Module.onSaved(!error);
            });
        };
        run();
    });
    // clang-format on
}

}  // namespace Engine
#endif
