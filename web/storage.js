// The game's data directory in a browser: an IndexedDB-backed folder. Its contents are copied in before the
// program starts (the program waits for it) and copied out after every write the game reports. A browser
// that keeps no storage (private windows, blocked IndexedDB) is told once, and the game plays on from memory.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dataDir = '/ringshot/data';
  ENV.RINGSHOT_CONTENT_DIR = '/ringshot/content';
  // The page is the display: the game asks for one before it opens its window.
  ENV.SDL_VIDEODRIVER = 'emscripten';
  ENV.RINGSHOT_DATA_DIR = dataDir;
  var store = {
    available: true,
    syncing: false,
    again: false,
    syncs: 0,
    warn: function (why) {
      if (!store.available) return;
      store.available = false;
      console.warn('Ringshot: the browser keeps no saved data here (' + why + '); progress lasts until the page closes');
    },
    // Copies out what changed; a write during a copy asks for one more copy once it is done.
    written: function () {
      if (!store.available) return;
      if (store.syncing) { store.again = true; return; }
      store.syncing = true;
      FS.syncfs(false, function (err) {
        store.syncing = false;
        store.syncs++;
        if (err) store.warn(String(err));
        if (store.again) { store.again = false; store.written(); }
      });
    },
    idle: function () { return !store.syncing && !store.again; }
  };
  Module.ringshotStorage = store;
  FS.mkdirTree(dataDir);
  var idb = null;
  try {
    idb = typeof indexedDB !== 'undefined' ? indexedDB : null;  // reading it throws where it is blocked
  } catch (e) {
    store.warn(String(e && e.message || e));
    return;
  }
  if (!idb) {
    store.warn('no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, dataDir);
  addRunDependency('ringshot-storage');
  FS.syncfs(true, function (err) {
    if (err) store.warn(String(err && err.message || err));
    removeRunDependency('ringshot-storage');
  });
});
