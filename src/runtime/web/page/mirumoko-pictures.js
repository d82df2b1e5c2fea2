// The game's pictures in a browser, put before the program by Emscripten (--pre-js, after
// mirumoko-page.js): the pack holds each picture as lossless WebP ("ja/images/splash.webp" for
// the "ja/images/splash.png" the game asks for; src/runtime/web/WebContent.cmake), and the
// browser decodes them on its own threads (createImageBitmap), a few at a time, the ones the game
// asks for first: from the moment the pack is in the page's memory only those the game draws, and
// all of them once the game's first frame is out, so that they do not share the processor with
// it. The renderer
// (src/engine/backend/web/WebPictures.cpp) takes a picture's size from its file's header at once
// and its pixels once decoded, straight into a texture: no colour conversion and no
// premultiplied alpha on the way, so that every pixel is the file's. A decoded picture is let go
// once it is in its texture; asked for again later, it is decoded again.
Mirumoko.pictures = (function () {
  "use strict";
  var ROOT = "/resources";
  var ASKED = ".png";
  var PACKED = ".webp";
  var OPTIONS = { premultiplyAlpha: "none", colorSpaceConversion: "none" };
  var hardware = (typeof navigator !== "undefined" && navigator.hardwareConcurrency) || 4;
  // Decodes under way at once: enough to keep the browser's decoding threads busy, few enough
  // that a picture asked for next is not queued behind all the others.
  var AT_ONCE = Math.max(2, Math.min(8, hardware));

  var P = {
    started: false,
    begun: false, // the game's first frame is out: every picture decodes
    byPath: {}, // by the path the game asks for: { file, state, bitmap, width, height }
    queue: [], // paths waiting for their decode, the next first
    decoding: 0,
    // For the page's test and the benchmark.
    decoded: 0,
    failed: 0,
    firstDecodedAt: 0,
    allDecodedAt: 0,
    waitedFor: 0, // pictures the game asked for before their decode had ended
  };

  // The width and height in a WebP file's header (lossless, or extended), or null.
  function webpSize(bytes) {
    var text = function (at) { return String.fromCharCode(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]); };
    if (bytes.length < 30 || text(0) !== "RIFF" || text(8) !== "WEBP") return null;
    var chunk = text(12);
    if (chunk === "VP8L" && bytes[20] === 0x2f) {
      var bits = bytes[21] | (bytes[22] << 8) | (bytes[23] << 16) | (bytes[24] << 24);
      return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
    }
    if (chunk === "VP8X") {
      return { width: (bytes[24] | (bytes[25] << 8) | (bytes[26] << 16)) + 1,
               height: (bytes[27] | (bytes[28] << 8) | (bytes[29] << 16)) + 1 };
    }
    return null;
  }

  function readHeader(file) {
    var stream = FS.open(file, "r");
    try {
      var bytes = new Uint8Array(30);
      var read = FS.read(stream, bytes, 0, bytes.length, 0);
      return webpSize(bytes.subarray(0, read));
    } finally {
      FS.close(stream);
    }
  }

  function walk(folder, found) {
    FS.readdir(folder).forEach(function (name) {
      if (name === "." || name === "..") return;
      var path = folder + "/" + name;
      if (FS.isDir(FS.stat(path).mode)) walk(path, found);
      else if (name.slice(-PACKED.length) === PACKED) found.push(path);
    });
  }

  function pump() {
    while (P.decoding < AT_ONCE && P.queue.length) {
      var entry = P.byPath[P.queue[0]];
      // Before the first frame is out, only the pictures the game draws, one at a time.
      if (!P.begun && (P.decoding || !entry.waited)) return;
      P.queue.shift();
      if (entry.state === "queued") decode(entry);
    }
  }

  function settled() {
    P.decoding--;
    if (!P.queue.length && !P.decoding && !P.allDecodedAt) P.allDecodedAt = performance.now();
    pump();
  }

  function decode(entry) {
    entry.state = "decoding";
    P.decoding++;
    var fail = function (why) {
      entry.state = "failed";
      P.failed++;
      console.warn("mirumoko: cannot decode " + entry.file + ": " + why);
      settled();
    };
    var blob;
    try {
      blob = new Blob([FS.readFile(entry.file)], { type: "image/webp" });
    } catch (e) {
      fail(e);
      return;
    }
    createImageBitmap(blob, OPTIONS).then(function (bitmap) {
      entry.bitmap = bitmap;
      entry.state = "ready";
      P.decoded++;
      if (!P.firstDecodedAt) P.firstDecodedAt = performance.now();
      settled();
    }, fail);
  }

  // Puts a picture's decode before every other waiting one.
  function hurry(path, entry) {
    if (entry.state === "done") entry.state = "queued";
    if (entry.state !== "queued") return;
    var at = P.queue.indexOf(path);
    if (at >= 0) P.queue.splice(at, 1);
    P.queue.unshift(path);
    pump();
  }

  // Every picture of the pack is queued, in the pack's order.
  P.start = function () {
    if (P.started) return;
    var files = [];
    try {
      walk(ROOT, files);
    } catch (e) {
      return; // the pack is not in yet
    }
    if (!files.length) return;
    P.started = true;
    files.forEach(function (file) {
      var path = file.slice(0, -PACKED.length) + ASKED;
      P.byPath[path] = { file: file, state: "queued", bitmap: null, width: 0, height: 0 };
      P.queue.push(path);
    });
    pump();
  };

  // The picture's size in pixels (width * 65536 + height), 0 when there is no such picture.
  P.open = function (path) {
    var entry = P.byPath[path];
    if (!entry) return 0;
    if (!entry.width) {
      var size = null;
      try {
        size = readHeader(entry.file);
      } catch (e) {} // said below
      if (!size) {
        console.warn("mirumoko: not a picture: " + entry.file);
        return 0;
      }
      entry.width = size.width;
      entry.height = size.height;
    }
    return entry.width * 65536 + entry.height;
  };

  // The decoded picture into the texture bound now: 1 done, 0 not decoded yet (it is decoded
  // next), -1 it cannot be.
  P.upload = function (gl, path) {
    var entry = P.byPath[path];
    if (!entry || entry.state === "failed") return -1;
    if (entry.state !== "ready") {
      if (!entry.waited) {
        entry.waited = true;
        P.waitedFor++;
      }
      hurry(path, entry);
      return 0;
    }
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, entry.bitmap);
    entry.bitmap.close();
    entry.bitmap = null;
    entry.state = "done";
    return 1;
  };

  // True once the picture can go into a texture at once; the first time it is asked, it is
  // decoded next (asking again does not put it before the pictures asked for since).
  P.ready = function (path) {
    var entry = P.byPath[path];
    if (!entry || entry.state === "ready" || entry.state === "failed") return true;
    if (!entry.asked || entry.state === "done") {
      entry.asked = true;
      hurry(path, entry);
    }
    return false;
  };

  // The game's first screen is on its way: from the next frame on, everything decodes.
  var shown = Mirumoko.screenShown;
  Mirumoko.screenShown = function (name) {
    shown(name);
    if (P.beginning) return;
    P.beginning = true;
    requestAnimationFrame(function () {
      setTimeout(function () {
        P.begun = true;
        pump();
      }, 0);
    });
  };

  // The pack is in the page's memory when its loader lets go of the program's start: the
  // pictures are known then, before the program's first frame.
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    P.start();
    if (P.started) return;
    var remove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      // The pack's files are all in by the time it lets go.
      if (String(id).indexOf("datafile_") === 0) P.start();
      remove(id);
    };
  });
  return P;
})();
