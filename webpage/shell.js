// The page around the game: checks that the browser can run it, shows the
// loading progress, hands the program its canvas and command line, and
// registers the service worker that keeps the files for playing offline.
//
// The address's query is the game's command line: ?bot&seed=3&frames=600
// becomes --bot --seed 3 --frames 600 (the climbing bot plays, for the
// page's own checks and figures).
//
// window.quimbly is what those checks read: frames drawn, the time spent in
// them, when the first frame came, values of the profile.
(function () {
  "use strict";
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  function problem(text) {
    loading.hidden = true;
    document.getElementById("problem-text").textContent = text;
    document.getElementById("problem").hidden = false;
  }

  function hasWebGL() {
    try {
      var probe = document.createElement("canvas");
      return !!(window.WebGLRenderingContext &&
                (probe.getContext("webgl2") || probe.getContext("webgl") || probe.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    problem("This browser cannot run Quimbly: it has no WebAssembly. " +
            "A current Chrome, Firefox, Safari or Edge can.");
    return;
  }
  if (!hasWebGL()) {
    problem("This browser cannot draw Quimbly: WebGL is switched off or missing. " +
            "Turn on hardware acceleration, or try a current Chrome, Firefox, Safari or Edge.");
    return;
  }

  function commandLine() {
    var args = [];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      if (!/^[a-z][a-z-]*$/.test(key)) return;
      args.push("--" + key);
      if (value !== "") args.push(value);
    });
    return args;
  }

  var hook = {
    firstFrameMs: null,     // since the page's navigation started
    finished: false,        // the game stopped (--frames reached)
    frames: function () { return Module._quimbly_frames ? Module._quimbly_frames() : 0; },
    busyMs: function () { return Module._quimbly_busy_ms ? Module._quimbly_busy_ms() : 0; },
    physicsSteps: function () { return Module._quimbly_physics_steps ? Module._quimbly_physics_steps() : 0; },
    drawMs: function () { return Module._quimbly_draw_ms ? Module._quimbly_draw_ms() : 0; },
    profileInt: function (key) { return Module.ccall("quimbly_profile_int", "number", ["string"], [key]); },
    storage: function () { return Module.quimblyStorage || null; },
    saves: function () { return Module.quimblySaves || 0; },
  };
  window.quimbly = hook;

  var Module = window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    // The game's log: its errors are the console's errors, its warnings
    // warnings, the rest plain lines.
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (/^\[(error|critical)\]/.test(text)) console.error(text);
      else if (/^\[(info|debug|trace)\]/.test(text)) console.log(text);
      else console.warn(text);
    },
    // The file packager reports "Downloading data... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) {
        var share = Number(m[1]) / Number(m[2]);
        progress.style.width = Math.round(20 + 70 * share) + "%";
        status.textContent = "Loading the game… " + Math.round(100 * share) + "%";
      } else if (text) {
        status.textContent = "Starting…";
        progress.style.width = "95%";
      }
    },
    onRuntimeInitialized: function () {
      progress.style.width = "100%";
      status.textContent = "Starting…";
    },
    quimblyFirstFrame: function () {
      hook.firstFrameMs = performance.now();
      loading.hidden = true;
      canvas.focus();
    },
    quimblyFinished: function () { hook.finished = true; },
    onAbort: function (what) {
      problem("Quimbly stopped with an error: " + what + ". Reloading the page starts it again.");
    },
  };
  progress.style.width = "10%";

  var script = document.createElement("script");
  script.src = "game.js";
  script.async = true;
  script.onerror = function () {
    problem("The game's files could not be loaded. Check the connection and reload the page.");
  };
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("Quimbly: no offline copy (" + e + ")");
      });
    });
  }
})();
