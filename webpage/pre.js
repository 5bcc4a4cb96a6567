// Runs inside game.js before the program starts: the browser's side of the
// platform layer that C++ cannot do for itself.
//   - the data package sits at /data (--preload-file), the game is told so;
//   - the profile's folder /profile is mounted on IndexedDB and loaded before
//     main() runs; Module.quimblySaveProfile() saves it back (the host calls
//     it after each write of the store). Where IndexedDB is unavailable (a
//     private window, storage switched off) the profile lives in memory;
//   - the sound starts on the first touch, click or key (browsers keep an
//     audio context silent until the player does something), and stops while
//     the tab is hidden (Module.quimblyAudio(false/true), from the host).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.QUIMBLY_DATA = "/data";
  FS.mkdir("/profile");
  var inMemory = function (why) {
    Module.quimblyStorage = "memory";
    console.warn("Quimbly: no persistent storage (" + why + "): progress lasts this visit only");
    // With no profile path known, the store keeps its values in memory.
    ENV.HOME = undefined;
  };
  var hasIndexedDB = false;
  try {
    hasIndexedDB = typeof indexedDB !== "undefined" && indexedDB !== null;
  } catch (e) {
    hasIndexedDB = false;
  }
  if (!hasIndexedDB) {
    inMemory("no IndexedDB");
    return;
  }
  try {
    FS.mount(IDBFS, {}, "/profile");
  } catch (e) {
    inMemory(String(e));
    return;
  }
  addRunDependency("quimbly-profile");
  FS.syncfs(true, function (err) {
    if (err) {
      try { FS.unmount("/profile"); } catch (e) { /* left as it is */ }
      inMemory(String(err));
    } else {
      Module.quimblyStorage = "indexeddb";
      ENV.QUIMBLY_PROFILE = "/profile/profile.sqlite3";
    }
    removeRunDependency("quimbly-profile");
  });
});

// One save at a time; writes that come while one runs are saved right after it.
(function () {
  var saving = false;
  var again = false;
  Module.quimblySaves = 0;
  Module.quimblySaveProfile = function () {
    if (Module.quimblyStorage !== "indexeddb") return;
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn("Quimbly: the profile could not be saved: " + err);
      else Module.quimblySaves++;
      if (again) { again = false; Module.quimblySaveProfile(); }
    });
  };
})();

(function () {
  var heard = false;
  var context = function () { return Module.SDL2 && Module.SDL2.audioContext; };
  var start = function () {
    var ctx = context();
    if (!ctx) return;
    heard = true;
    if (ctx.state === "suspended" && !document.hidden) ctx.resume();
  };
  ["touchstart", "touchend", "pointerdown", "mousedown", "keydown"].forEach(function (type) {
    document.addEventListener(type, start, { capture: true, passive: true });
  });
  Module.quimblyAudio = function (on) {
    var ctx = context();
    if (!ctx) return;
    if (!on) ctx.suspend();
    else if (heard) ctx.resume();
  };
})();
