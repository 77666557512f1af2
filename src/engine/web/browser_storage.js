// Loaded before the program (emcc --pre-js): mounts IndexedDB over the data folder the settings
// store opens by default in a browser (HOME is /home/web_user there) and reads it back before
// main runs, so progress and settings survive a reload. Where IndexedDB cannot be opened (a
// private window that refuses it) the game still runs, keeping its saves for this visit only.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  const folder = '/home/web_user/.local/share/roperumble';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('saves');
  FS.syncfs(true, function(error) {
    if (error) console.warn('saves: IndexedDB could not be read, progress lasts this visit only: ' + error);
    removeRunDependency('saves');
  });
});
