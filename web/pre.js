// Runs inside the game's module, before main(): the save folder lives on the
// browser's IndexedDB. It is read before the game starts and written back
// after each save (the settings store calls Module.syncSaves).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/save';
  FS.mkdir(dir);
  var lost = function (why) {
    Module.savesKept = false;
    console.warn('flail: saves stay in memory: ' + why);
    if (Module.onSavesLost) Module.onSavesLost();
  };
  try {
    if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    lost(e.message);
    return;
  }
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) lost(String(err));
    else Module.savesKept = true;
    removeRunDependency('saves');
  });
});

(function () {
  var syncing = false, again = false;
  Module.savesSynced = 0;
  Module.syncSaves = function () {
    if (!Module.savesKept) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('flail: could not keep the saves: ' + err);
      else Module.savesSynced++;
      if (again) { again = false; Module.syncSaves(); }
    });
  };
})();

// The run's --report, now (the browser tests read the scene and the fighters).
Module.report = function () {
  return JSON.parse(UTF8ToString(Module._flail_report()));
};
