// The page around the game: checks that the browser can play it, turns the page's address into the
// game's command line, keeps the progress in IndexedDB, unlocks sound and goes full screen on the
// first touch, keeps the screen awake, passes the back button on, and installs the offline worker.
//
// What the console says, for people and for the browser tests:
//   castlewright: ready               the game is loaded; the play button takes a touch
//   castlewright: scene NAME          a scene has opened (NAME: Start, MainMenu, LoadingScene, GamePlay)
//   castlewright: menu is up          the main menu has opened, the first time
//   castlewright: script passed       a script from the address played to its end (exit code 0)
//   castlewright: script failed (exit code N)   the reason is the line before it
//   castlewright: ended (exit code N) a run without a script ended (the child left from the menu)
// and every line of the game's log, unchanged. The same state is on <body>: data-scene, data-exit-code.
// castlewright.locate(PATH) says where on the page (CSS pixels) a finger touches a scene object or
// button named as a script names it, {x, y}, or {error}: the browser tests touch it there.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const scripted = params.has("script");
  const waitForMusic = [...params.keys()].length > 0;
  const startCard = document.getElementById("start");
  const playButton = document.getElementById("play");
  const loadingBar = document.querySelector("#loading div");

  function say(text) {
    console.log("castlewright: " + text);
  }

  function note(text) {
    const box = document.getElementById("note");
    box.textContent = text;
    box.hidden = false;
    setTimeout(() => (box.hidden = true), 8000);
  }

  function unsupported(why) {
    startCard.hidden = true;
    document.getElementById("unsupported-why").textContent = why;
    document.getElementById("unsupported").hidden = false;
    say("this browser cannot play: " + why);
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    unsupported("This browser has no WebAssembly, which the game is made of.");
    return;
  }
  if (!document.createElement("canvas").getContext("webgl2")) {
    unsupported("This browser or device gives no WebGL 2, which the game draws with.");
    return;
  }

  // ?script=level3&level=2&scene=GamePlay&ads=ready&grown-up-gate=off: the game's own options.
  function commandLine() {
    const args = [];
    if (scripted) {
      const name = params.get("script").replace(/\.script$/, "");
      // Only the shipped playthroughs are in the page's files; the game says so for any other name.
      args.push("--script", "/castlewright/playthrough/" + name.replace(/[^A-Za-z0-9_-]/g, "_") + ".script");
    }
    const options = ["level", "scene", "ads", "grown-up-gate", "quality", "platform", "promo-feed", "quit-after"];
    for (const option of options) if (params.has(option)) args.push("--" + option, params.get(option));
    return args;
  }

  // The progress store: one IndexedDB object store of key and value, read whole before the game
  // starts; each save is one transaction, and the browser commits them in order.
  let db = null;
  let saveWarned = false;
  function readStore() {
    return new Promise((resolve) => {
      const refuse = (why) => resolve({ refused: String(why) });
      let request;
      try {
        request = indexedDB.open("castlewright", 1);
      } catch (e) {
        refuse(e.message || e);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore("prefs");
      request.onerror = () => refuse(request.error ? request.error.message : "IndexedDB would not open");
      request.onblocked = () => refuse("another tab holds an older store open");
      request.onsuccess = () => {
        const values = {};
        const tx = request.result.transaction("prefs", "readonly");
        const cursor = tx.objectStore("prefs").openCursor();
        cursor.onsuccess = () => {
          if (!cursor.result) return;
          values[cursor.result.key] = cursor.result.value;
          cursor.result.continue();
        };
        tx.oncomplete = () => {
          db = request.result;
          resolve(values);
        };
        tx.onerror = () => refuse(tx.error ? tx.error.message : "the store could not be read");
      };
    });
  }

  function saveStore(changes, clearAll) {
    if (!db) return;
    const failed = (why) => {
      if (saveWarned) return;
      saveWarned = true;
      console.warn("castlewright: the browser did not keep a save (" + why + "); progress is kept in memory");
      note("This browser is not keeping the game's progress; it lasts until the page is closed.");
    };
    try {
      const tx = db.transaction("prefs", "readwrite", { durability: "strict" });
      const prefs = tx.objectStore("prefs");
      if (clearAll) prefs.clear();
      for (const [key, { value, raise }] of Object.entries(changes)) {
        if (value === null) {
          prefs.delete(key);
        } else if (raise) {
          // A level reached never goes down, whatever another tab of the game stored meanwhile.
          const stored = prefs.get(key);
          stored.onsuccess = () => prefs.put(typeof stored.result === "number" && stored.result > value ? stored.result : value, key);
        } else {
          prefs.put(value, key);
        }
      }
      tx.onabort = () => failed(tx.error ? tx.error.message : "aborted");
    } catch (e) {
      failed(e.message || e);
    }
  }

  // A screen wake lock while the game asks for one; the browser drops it when the tab is hidden.
  let wakeWanted = false;
  let wakeLock = null;
  async function holdWake() {
    if (!wakeWanted || wakeLock || !navigator.wakeLock || document.hidden) return;
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      wakeLock.addEventListener("release", () => (wakeLock = null));
    } catch (e) {
      // Refused (no user touch yet, a battery saver): the screen may dim.
    }
  }
  document.addEventListener("visibilitychange", holdWake);

  // The first touch: sound may start, and on a phone or tablet the game goes full screen, landscape.
  function unlock(event) {
    const audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    holdWake();
    if (event && event.pointerType === "touch" && document.documentElement.requestFullscreen && !document.fullscreenElement)
      document.documentElement
        .requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
  }
  window.addEventListener("pointerdown", unlock, true);

  playButton.addEventListener("click", (event) => {
    if (ended) {
      location.reload();
      return;
    }
    startCard.hidden = true;
    unlock(event);
    document.getElementById("canvas").focus();
  });

  // The back button goes to the game, as Android's back key does: it pauses, closes a card, or on the
  // main menu asks whether to leave.
  function catchBack() {
    history.pushState({ castlewright: true }, "");
    window.addEventListener("popstate", () => {
      if (ended) return;
      window.Module._castlewright_back();
      history.pushState({ castlewright: true }, "");
    });
  }

  let menuShown = false;
  let ended = false;
  function onGameEvent(event, detail) {
    if (event === "scene") {
      document.body.dataset.scene = detail;
      say("scene " + detail);
      if (detail === "MainMenu" && !menuShown) {
        menuShown = true;
        say("menu is up");
      }
      return;
    }
    if (event !== "end") return;
    ended = true;
    document.body.dataset.exitCode = detail;
    if (scripted) say(detail === "0" ? "script passed" : "script failed (exit code " + detail + ")");
    else say("ended (exit code " + detail + ")");
    startCard.hidden = false; // the play button starts again
  }

  window.castlewright = {
    locate(path) {
      const answer = window.Module.ccall("castlewright_locate", "string", ["string"], [path]);
      if (answer.startsWith("error: ")) return { error: answer.slice(7) };
      const [x, y] = answer.split(" ").map(Number);
      const canvas = window.Module.canvas;
      const box = canvas.getBoundingClientRect();
      return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
    },
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: commandLine(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onGameEvent,
    savePrefs: saveStore,
    keepAwake: (on) => {
      wakeWanted = on;
      if (on) holdWake();
      else if (wakeLock) wakeLock.release();
    },
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) loadingBar.style.width = (100 * Number(m[1])) / Number(m[2]) + "%";
    },
    preRun: [
      () => {
        window.Module.addRunDependency("progress store");
        readStore().then((values) => {
          window.Module.storedPrefs = values;
          if (values.refused) note("This browser keeps no progress for this page; the game plays on without it.");
          window.Module.removeRunDependency("progress store");
        });
      },
    ],
    onRuntimeInitialized: () => {
      loadingBar.parentElement.hidden = true;
      playButton.disabled = false;
      if (scripted) startCard.hidden = true;  // a script plays at once, with no touch
      catchBack();
      say("ready");
    },
    onAbort: (what) => console.error("castlewright: the game stopped: " + what),
  };

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("castlewright: no offline play: " + e.message));

  // The levels' music is a pack of its own: a child's menu comes up without waiting for it (a level
  // opened before it has arrived plays without music). An address with options (a script, a level
  // opened at once) waits for it, so that a script plays exactly as on the desktop.
  function load(src) {
    const script = document.createElement("script");
    script.src = src;
    document.body.appendChild(script);
  }
  const runtimeStarted = window.Module.onRuntimeInitialized;
  window.Module.onRuntimeInitialized = () => {
    runtimeStarted();
    if (!waitForMusic) load("castlewright-music.js");
  };
  if (waitForMusic) load("castlewright-music.js");
  load("castlewright.js");
})();
