// The page's side of the browser build, put before the program by Emscripten (--pre-js): text
// drawn by the browser, Web Audio, the writable folder in IndexedDB, the canvas's size, the
// back button, sharing, reminders and the notices the player sees. The program calls it through
// small bridges (EM_JS) under src/engine/backend/web and src/runtime/web; index.html gives the notices
// their place on the page (window.MirumokoPage).
var Mirumoko = (function () {
  "use strict";
  var M = {};
  var page = function () {
    return (typeof window !== "undefined" && window.MirumokoPage) || {};
  };
  var FONT = '"Noto Sans CJK JP", "Noto Sans JP", "Hiragino Kaku Gothic ProN", ' +
             '"Hiragino Sans", "Yu Gothic", Meiryo, "Droid Sans Fallback", sans-serif';

  // --- text: one 2D canvas, a line at a time ---
  M.text = {
    canvas: null,
    context: null,
    // The font size the context is set to (setting it again parses the font anew), and the
    // font's ascent and descent by size: measured once each.
    size: 0,
    sizes: {},
    get: function () {
      if (!this.context) {
        this.canvas = document.createElement("canvas");
        this.context = this.canvas.getContext("2d");
      }
      return this.context;
    },
    setSize: function (context, size) {
      if (this.size === size) return;
      context.font = size + "px " + FONT;
      this.size = size;
    },
    metrics: function (context, size) {
      var known = this.sizes[size];
      if (known) return known;
      this.setSize(context, size);
      var probe = context.measureText("国Ag");
      var ascent = probe.fontBoundingBoxAscent, descent = probe.fontBoundingBoxDescent;
      if (!(ascent > 0)) { ascent = size * 0.88; descent = size * 0.24; }
      return (this.sizes[size] = { ascent: ascent, descent: descent });
    },
    measure: function (text, size) {
      var context = this.get();
      if (!context) return 0;
      this.setSize(context, size);
      return context.measureText(text).width;
    },
    lineHeight: function (size) {
      var context = this.get();
      if (!context) return size * 1.25;
      var m = this.metrics(context, size);
      return m.ascent + m.descent;
    },
    uploadLine: function (gl, text, pixels) {
      var context = this.get();
      if (!context) return 0;
      var m = this.metrics(context, pixels);
      this.setSize(context, pixels);
      var width = Math.ceil(context.measureText(text).width) + 2;
      var height = Math.ceil(m.ascent + m.descent);
      if (width <= 2 || height <= 0) return 0;
      this.canvas.width = width;
      this.canvas.height = height;
      this.size = 0; // a new size resets the canvas's state
      this.setSize(context, pixels);
      context.textBaseline = "alphabetic";
      context.fillStyle = "#ffffff";
      context.clearRect(0, 0, width, height);
      context.fillText(text, 1, m.ascent);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, this.canvas);
      return width * 65536 + height;
    },
  };

  // --- the canvas: its buffer at its shown size in device pixels ---
  M.fitCanvas = function (selector) {
    var canvas = document.querySelector(selector);
    if (!canvas) return 0;
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.min(16384, Math.round(canvas.clientWidth * ratio)));
    var height = Math.max(1, Math.min(16384, Math.round(canvas.clientHeight * ratio)));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    return width * 65536 + height;
  };

  // --- the browser's back button is the back key: one history entry of our own to go back from
  var backPresses = 0;
  M.takeBackPresses = function () {
    var presses = backPresses;
    backPresses = 0;
    return presses;
  };
  if (typeof window !== "undefined" && window.history && window.history.pushState) {
    window.history.pushState({ mirumoko: true }, "");
    window.addEventListener("popstate", function () {
      // Once the game has ended, back leaves the page as on any other.
      if (M.ended) return;
      backPresses++;
      window.history.pushState({ mirumoko: true }, "");
    });
  }

  // --- sound: started by the first touch, as browsers ask ---
  var SOUNDS_AHEAD_AFTER_MS = 500;
  var SOUND_AHEAD_STEP_MS = 50;
  M.audio = {
    context: null,
    musicGain: null,
    effectsGain: null,
    buffers: {},
    waiting: {},
    music: null,
    effectSources: [],
    effectsPaused: false,
    musicVolume: 1,
    effectsVolume: 1,
    get: function () {
      if (this.context) return this.context;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      try {
        this.context = new Context();
      } catch (e) {
        return null;
      }
      this.musicGain = this.context.createGain();
      this.musicGain.gain.value = this.musicVolume;
      this.musicGain.connect(this.context.destination);
      this.effectsGain = this.context.createGain();
      this.effectsGain.gain.value = this.effectsVolume;
      this.effectsGain.connect(this.context.destination);
      return this.context;
    },
    unlock: function () {
      var context = M.audio.get();
      if (context && context.state === "suspended" && !M.audio.suspended) context.resume();
    },
    load: function (path, then) {
      var self = this;
      if (path in this.buffers) {
        if (this.buffers[path] && then) then(this.buffers[path]);
        return;
      }
      if (this.waiting[path]) {
        if (then) this.waiting[path].push(then);
        return;
      }
      var context = this.get();
      if (!context) return;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        this.buffers[path] = null;
        console.warn("mirumoko: no sound file " + path);
        return;
      }
      this.waiting[path] = then ? [then] : [];
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var done = function (buffer) {
        var callbacks = self.waiting[path] || [];
        delete self.waiting[path];
        self.buffers[path] = buffer;
        if (buffer) callbacks.forEach(function (f) { f(buffer); });
      };
      try {
        var decoding = context.decodeAudioData(copy, done, function () {
          console.warn("mirumoko: cannot decode " + path);
          done(null);
        });
        if (decoding && decoding.catch) decoding.catch(function () {});
      } catch (e) {
        done(null);
      }
    },
    // Sounds asked for ahead are read and decoded from a moment after the game's first frame
    // (once it is on the screen), one at a time and when the page has nothing else to do: no
    // sound plays before the player's first touch, and neither the first frame nor the ones
    // after it wait for them.
    ahead: [],
    aheadTimer: null,
    preload: function (path) {
      if (this.ahead.indexOf(path) < 0) this.ahead.push(path);
      if (M.screens.length) this.preloadAhead(0);
    },
    preloadAhead: function (delay) {
      var self = this;
      if (this.aheadTimer !== null || !this.ahead.length) return;
      var idle = typeof requestIdleCallback === "function" ? requestIdleCallback
        : function (then) { return setTimeout(then, 0); };
      this.aheadTimer = setTimeout(function () {
        idle(function () {
          var path = self.ahead.shift();
          self.load(path, null);
          var decoded = function () {
            if (self.waiting[path]) {
              setTimeout(decoded, SOUND_AHEAD_STEP_MS);
              return;
            }
            self.aheadTimer = null;
            self.preloadAhead(0);
          };
          decoded();
        }, { timeout: 1000 });
      }, delay);
    },
    startMusicAt: function (offset) {
      var music = this.music, context = this.context;
      if (!music || !music.buffer || music.paused || !context) return;
      var source = context.createBufferSource();
      source.buffer = music.buffer;
      source.loop = music.loop;
      source.connect(this.musicGain);
      source.start(0, offset % music.buffer.duration);
      music.source = source;
      music.startedAt = context.currentTime - offset;
    },
    stopSource: function () {
      if (this.music && this.music.source) {
        try { this.music.source.stop(); } catch (e) {}
        this.music.source = null;
      }
    },
    playMusic: function (path, loop) {
      var self = this;
      this.stopSource();
      var music = { path: path, loop: loop, paused: false, buffer: null, source: null, startedAt: 0 };
      this.music = music;
      this.load(path, function (buffer) {
        if (self.music !== music) return;
        music.buffer = buffer;
        self.startMusicAt(0);
      });
    },
    stopMusic: function (path, release) {
      this.stopSource();
      this.music = null;
      if (release) delete this.buffers[path];
    },
    pauseMusic: function (paused) {
      var music = this.music;
      if (!music) return;
      if (paused && !music.paused) {
        music.offset = this.context && music.source ? this.context.currentTime - music.startedAt : 0;
        this.stopSource();
        music.paused = true;
      } else if (!paused && music.paused) {
        music.paused = false;
        this.startMusicAt(music.offset || 0);
      }
    },
    setMusicVolume: function (volume) {
      this.musicVolume = volume;
      if (this.musicGain) this.musicGain.gain.value = volume;
    },
    playEffect: function (path) {
      var self = this;
      if (this.effectsPaused) return;
      this.load(path, function (buffer) {
        var context = self.context;
        if (!context || self.effectsPaused || context.state !== "running") return;
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(self.effectsGain);
        source.onended = function () {
          var at = self.effectSources.indexOf(source);
          if (at >= 0) self.effectSources.splice(at, 1);
        };
        self.effectSources.push(source);
        source.start();
      });
    },
    setEffectsVolume: function (volume) {
      this.effectsVolume = volume;
      if (this.effectsGain) this.effectsGain.gain.value = volume;
    },
    // 0 pause, 1 resume, 2 stop. Effects are short: a pause ends those playing.
    effects: function (what) {
      if (what !== 1) {
        this.effectSources.forEach(function (s) { try { s.stop(); } catch (e) {} });
        this.effectSources = [];
      }
      this.effectsPaused = what === 0;
    },
    suspended: false,
    suspend: function (suspended) {
      this.suspended = suspended;
      if (!this.context) return;
      if (suspended) this.context.suspend();
      else if (M.audio.touched) this.context.resume();
    },
    touched: false,
  };
  if (typeof window !== "undefined") {
    var firstTouch = function () {
      M.audio.touched = true;
      M.audio.unlock();
    };
    ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (name) {
      window.addEventListener(name, firstTouch, { capture: true, passive: true });
    });
  }

  // --- the writable folder: /save in memory, copied to IndexedDB after every write ---
  // and to a second copy beside it (mirumoko-saves.js), each copy numbered: the start takes the
  // newer of the two, so that a store the browser lost or left behind costs nothing saved.
  // A copy can fail in three ways: an error, an aborted transaction (a full storage aborts the
  // commit and sends no error event) and no answer at all. A copy that reached neither store
  // ends as failed: the game is told (it shows its own notice of a failed save and keeps
  // everything in memory) and the copy is tried again, sooner at first, then once a minute, and
  // with every new write. One that reached either is kept: the next start finds it.
  var COPY_TIME_LIMIT_MS = 15000;
  // The number of the copy IndexedDB holds, in the folder itself: written in the same
  // transaction as the files.
  var GENERATION_FILE = "/save/.generation";
  var RETRY_FIRST_MS = 2000;
  var RETRY_LONGEST_MS = 60000;
  M.storage = {
    syncing: false,
    again: false,
    refused: false,
    warned: false,
    // Another tab of the game holds the saves now: this one writes nothing more.
    handedOver: false,
    failing: false,
    retryIn: RETRY_FIRST_MS,
    retryTimer: null,
    // What the game has not heard yet: 0 a copy failed (with its reason), 1 a copy worked
    // after failing; taken by the game at its next frame.
    results: [],
    syncs: 0,
    failures: 0,
    warn: function (why) {
      console.warn("mirumoko: the saves cannot be kept: " + why);
      if (this.warned) return;
      this.warned = true;
      M.notice("このブラウザーには保存できないため、進み具合は残りません。" +
               "（Progress will not be kept: this browser does not store it.）");
    },
    // IndexedDB's copy: its readwrite transaction ends the copy when it aborts.
    watchAborts: function () {
      var reconcile = IDBFS.reconcile;
      // A database the browser refuses to open comes back without the browser's reason and
      // without a database: said as a failed copy, not as a fault of the copy's code.
      var getDB = IDBFS.getDB;
      IDBFS.getDB = function (name, callback) {
        getDB.call(IDBFS, name, function (error, db) {
          callback(error || (db ? null : new Error("the browser's storage refused to open " + name)), db);
        });
      };
      IDBFS.reconcile = function (src, dst, callback) {
        var db = src.type === "remote" ? src.db : dst.db;
        var made = null;
        var open = db.transaction;
        db.transaction = function () {
          made = open.apply(db, arguments);
          return made;
        };
        // A copy that fails on one file writes none: the transaction is aborted with it.
        var told = function (error) {
          if (error && made) {
            try { made.abort(); } catch (e) {} // already ended
          }
          callback(error);
        };
        try {
          reconcile.call(IDBFS, src, dst, told);
        } finally {
          delete db.transaction;
        }
        if (made) {
          made.addEventListener("abort", function () {
            callback(made.error || new Error("the browser gave up the copy"));
          });
        }
      };
    },
    mount: function () {
      FS.mkdir("/save");
      var database = null;
      try {
        database = window.indexedDB;
      } catch (e) {} // a browser that refuses storage may throw on the very name
      if (!database) {
        // The folder stays in the page's memory: the game plays, nothing outlasts the page.
        M.storage.refused = true;
        M.storage.warn("no IndexedDB");
        return;
      }
      M.storage.watchAborts();
      FS.mount(IDBFS, {}, "/save");
      savesReading = true;
      // The database is opened at once, while the lock is asked for (opening reads no save).
      var opened = new Promise(function (done) { IDBFS.getDB("/save", function () { done(); }); });
      // Only the tab that holds the saves reads them: another one waits for them (page.whenOwner).
      // IndexedDB's copy and the second copy are read side by side; the game starts on the newer.
      var load = function () {
        var answers = 0;
        var stored = { error: null, second: null };
        var both = function () {
          if (++answers < 2) return;
          M.storage.loaded(stored.error, stored.second);
          savesReading = false;
          if (savesWaited) removeRunDependency("mirumoko-save");
        };
        opened.then(function () { FS.syncfs(true, function (error) {
          stored.error = error || null;
          both();
        }); });
        M.saves.read().then(function (generation) {
          stored.second = generation;
          both();
        }, function (error) {
          console.warn("mirumoko: the second copy of the saves cannot be read: " + error);
          both();
        });
      };
      if (page().whenOwner) page().whenOwner(load);
      else load();
    },
    // The number of the newest copy either store holds, and the one this page wrote last.
    generation: 0,
    // For the page's test: the number of the second copy the start put back, if it did.
    restoredFrom: null,
    // The folder as read from IndexedDB (error: it could not be), and the second copy's newest
    // whole generation (null: none): the newer goes into the page's memory before the game starts.
    loaded: function (error, second) {
      var inIndexedDB = error ? -1 : 0;
      if (!error) {
        try {
          inIndexedDB = Number(FS.readFile(GENERATION_FILE, { encoding: "utf8" })) || 0;
        } catch (e) {} // written before copies were numbered, or nothing saved yet
      }
      if (second && second.generation > inIndexedDB) {
        // Quiet: the player's game is whole.
        M.saves.restore("/save", second);
        FS.writeFile(GENERATION_FILE, String(second.generation));
        this.restoredFrom = second.generation;
        console.info("mirumoko: the saves were put back from their second copy (copy " + second.generation +
                     (error ? "; IndexedDB could not be read: " + this.reason(error) : "; IndexedDB had copy " + inIndexedDB) + ")");
      } else if (error) {
        // Nothing to play on with that would be kept.
        this.refused = true;
        this.warn(error);
      }
      this.generation = Math.max(inIndexedDB, second ? second.generation : 0, M.saves.named);
    },
    reason: function (error) {
      return String((error && (error.name && error.name !== "Error" ? error.name + ": " : "") +
                     (error.message || error)) || error);
    },
    sync: function () {
      var self = this;
      if (this.refused || this.handedOver) return;
      if (this.syncing) {
        this.again = true;
        return;
      }
      this.syncing = true;
      clearTimeout(this.retryTimer);
      this.retryTimer = null;
      this.generation++;
      var generation = this.generation;
      // Each store's answer: undefined while none came, null for a copy kept, else the error.
      var answers = { indexedDB: undefined, second: undefined };
      var finished = false;
      var finish = function () {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        self.syncing = false;
        self.syncs++;
        if (answers.indexedDB) self.indexedDBFailed();
        if (answers.indexedDB !== null && answers.second !== null) {
          self.copyFailed(answers.indexedDB, M.saves.available() ? answers.second : null);
        } else {
          if (answers.indexedDB || answers.second) {
            console.warn("mirumoko: " + (answers.indexedDB ? "IndexedDB" : "the second copy") +
                         " did not take copy " + generation + ", the other did: " +
                         self.reason(answers.indexedDB || answers.second));
          }
          if (self.failing) {
            self.failing = false;
            self.retryIn = RETRY_FIRST_MS;
            self.results.push({ result: 1 });
          }
        }
        if (self.again) {
          self.again = false;
          self.sync();
        }
      };
      var answered = function (store, error) {
        if (finished || answers[store] !== undefined) return;
        answers[store] = error || null;
        if (answers.indexedDB !== undefined && answers.second !== undefined) finish();
      };
      var timer = setTimeout(function () {
        var late = new Error("no answer from the browser's storage in " + COPY_TIME_LIMIT_MS + " ms");
        answered("indexedDB", late);
        answered("second", late);
      }, COPY_TIME_LIMIT_MS);
      var snapshot = null;
      try {
        FS.writeFile(GENERATION_FILE, String(generation));
        snapshot = M.saves.snapshot("/save", GENERATION_FILE);
      } catch (e) {
        answered("second", e);
      }
      if (snapshot) {
        M.saves.write(generation, snapshot).then(function () {
          answered("second", null);
        }, function (error) {
          answered("second", error || new Error("the second copy failed"));
        });
      }
      try {
        FS.syncfs(false, function (error) { answered("indexedDB", error); });
      } catch (e) {
        answered("indexedDB", e);
      }
    },
    // A full disk makes the browser close the database under the page: every later copy on
    // that connection would fail at once. The next try opens it anew.
    indexedDBFailed: function () {
      if (typeof IDBFS !== "undefined") {
        Object.keys(IDBFS.dbs).forEach(function (name) {
          try { IDBFS.dbs[name].close(); } catch (e) {} // already closed
          delete IDBFS.dbs[name];
        });
      }
    },
    copyFailed: function (error, secondError) {
      var self = this;
      var reason = this.reason(error) + (secondError ? "; the second copy: " + this.reason(secondError) : "");
      console.warn("mirumoko: the saves were not copied to the browser's storage: " + reason);
      this.failures++;
      this.failing = true;
      this.results.push({ result: 0, reason: reason });
      if (this.retryTimer === null && !this.handedOver) {
        this.retryTimer = setTimeout(function () {
          self.retryTimer = null;
          self.sync();
        }, this.retryIn);
        this.retryIn = Math.min(RETRY_LONGEST_MS, this.retryIn * 2);
      }
    },
    takeResult: function () { return this.results.shift() || null; },
    // For the page's test: true once no copy is under way or waiting.
    settled: function () { return !this.syncing && !this.again; },
    // Once the copy under way (if any) has ended, then; no copy starts after it.
    handOver: function (then) {
      var self = this;
      var wait = function () {
        if (!self.settled()) {
          setTimeout(wait, 20);
          return;
        }
        self.handedOver = true;
        clearTimeout(self.retryTimer);
        self.retryTimer = null;
        then();
      };
      wait();
    },
  };
  // Mounted as soon as the program's script has run, before its WebAssembly is ready: the
  // saves are read from IndexedDB while the program still compiles and its content downloads
  // and unpacks. main waits for them: the read joins the program's run dependencies when
  // Emscripten's preRun comes (the content unpacks there, and is not held up by the read).
  var savesReading = false;
  var savesWaited = false;
  Module.preInit = Module.preInit || [];
  if (typeof Module.preInit === "function") Module.preInit = [Module.preInit];
  Module.preInit.push(function () { M.storage.mount(); });
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    if (!savesReading) return;
    savesWaited = true;
    addRunDependency("mirumoko-save");
  });

  // --- what the game shows, for the start screen and the page's test ---
  M.screens = [];
  M.costs = {};
  M.screenShown = function (name) {
    M.screens.push({ name: name, at: performance.now() });
    document.body.dataset.screen = name;
    if (page().started) page().started();
    M.audio.preloadAhead(SOUNDS_AHEAD_AFTER_MS);
  };
  M.frameCost = function (screen, frames, total, worst) {
    M.costs[screen] = { frames: frames, totalMs: total, worstMs: worst };
  };
  M.notice = function (text) {
    if (page().notice) page().notice(text);
    else console.warn("mirumoko: " + text);
  };
  M.ended = false;
  M.gameEnded = function () {
    M.ended = true;
    document.body.dataset.ended = "1";
    M.notice("ミルモコを終了しました。ページを読み込み直すと続きから遊べます。");
  };
  M.startFailed = function (reason) {
    if (page().failed) page().failed(reason);
  };

  // --- the host activity's parts ---
  M.opened = [];
  M.openTab = function (url) {
    M.opened.push(url);
    window.open(url, "_blank", "noopener,noreferrer");
    return true;
  };
  M.shares = [];
  M.share = function (text, url, picture) {
    var bytes = null;
    try {
      bytes = FS.readFile(picture);
    } catch (e) {
      console.warn("mirumoko: no share picture at " + picture);
    }
    var message = url ? text + " " + url : text;
    var blob = bytes ? new Blob([bytes], { type: "image/jpeg" }) : null;
    var file = null;
    try {
      file = blob ? new File([blob], "mirumoko.jpg", { type: "image/jpeg" }) : null;
    } catch (e) {}
    var data = file ? { text: message, files: [file] } : { text: message };
    var shared = false;
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      shared = true;
      navigator.share(data).catch(function () {});
    } else if (blob && page().offerDownload) {
      page().offerDownload(URL.createObjectURL(blob), "mirumoko.jpg", message);
    }
    M.shares.push({ text: message, picture: picture, sheet: shared, bytes: bytes ? bytes.length : 0 });
  };
  // A file for the player: the browser's download of the bytes at a path of the page's memory.
  M.downloads = [];
  M.download = function (path, name) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.warn("mirumoko: nothing to download at " + path);
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    var link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has its bytes long before this.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    M.downloads.push({ name: name, bytes: bytes.length });
  };
  // A file from the player: the browser's picker; the bytes chosen are copied to copyPath in
  // the page's memory and the game takes them at its next frame (takeChosenFile). A file far
  // larger than any saved game is not read at all.
  var LARGEST_CHOSEN_FILE = 16 * 1024 * 1024;
  var chosen = -1;
  M.pickFile = function (accept, copyPath) {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.style.display = "none";
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      if (file.size > LARGEST_CHOSEN_FILE) {
        chosen = 0;
        return;
      }
      file.arrayBuffer().then(function (buffer) {
        try {
          FS.writeFile(copyPath, new Uint8Array(buffer));
          chosen = 1;
        } catch (e) {
          chosen = 0;
        }
      }, function () {
        chosen = 0;
      });
    });
    input.addEventListener("cancel", function () { input.remove(); });
    document.body.appendChild(input);
    input.click();
  };
  M.takeChosenFile = function () {
    var taken = chosen;
    chosen = -1;
    return taken;
  };
  M.reminders = {};
  M.notify = function (id, text, delay) {
    M.cancelNotification(id);
    var reminder = { text: text, due: Date.now() + delay * 1000, timer: null };
    if (typeof Notification !== "undefined" && Notification.permission === "granted") {
      reminder.timer = setTimeout(function () {
        try { new Notification("ミルモコ", { body: text }); } catch (e) {}
      }, Math.min(delay * 1000, 2147483647));
    }
    M.reminders[id] = reminder;
  };
  M.cancelNotification = function (id) {
    var reminder = M.reminders[id];
    if (reminder && reminder.timer) clearTimeout(reminder.timer);
    delete M.reminders[id];
  };
  return M;
})();
