// The second copy of the saves, outside IndexedDB: the browser's private file system for the page
// (navigator.storage.getDirectory). Put after mirumoko-page.js by Emscripten (--pre-js), as
// Mirumoko.saves; the page's storage (Mirumoko.storage) writes it with every copy to IndexedDB
// and reads it at the start.
//
// Why: once a full disk has refused one of Chromium's IndexedDB writes, every later open of the
// page's database fails ("Internal error") for as long as the page lives, and the store may come
// back older or empty; the private file system works again as soon as there is room. So each copy
// goes to both, and the start takes whichever is newer.
//
// Each copy is a generation: the whole folder in one file, "g<number>", its own length and
// checksum at its end, then the small file "current" switched to name it. A page closed while a
// generation is written leaves "current" naming the one before, which is kept until the next one
// is complete; a generation cut short or damaged fails its checksum and is passed over.
(function (M) {
  "use strict";
  var FOLDER = "mirumoko-saves";
  var CURRENT = "current";
  var PREFIX = "g";
  var MAGIC = "MIRUMOKO SAVES 1\n";
  // Longer than any answer of a working file system takes; a start does not wait for ever.
  var READ_TIME_LIMIT_MS = 5000;

  var CRC_TABLE = (function () {
    var table = new Uint32Array(256);
    for (var n = 0; n < 256; n++) {
      var c = n;
      for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();
  function crc32(bytes, end) {
    var crc = 0xffffffff;
    for (var i = 0; i < end; i++) crc = CRC_TABLE[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }
  function numberOf(name) {
    var match = /^g(\d+)$/.exec(name);
    return match ? Number(match[1]) : -1;
  }

  var saves = {
    // Chromium, Firefox and Safari have it; createWritable on the page's own thread is what
    // this copy needs (an older Safari has only a worker's way of writing).
    available: function () {
      try {
        return !!(navigator.storage && navigator.storage.getDirectory &&
                  typeof FileSystemFileHandle !== "undefined" &&
                  FileSystemFileHandle.prototype.createWritable);
      } catch (e) {
        return false;
      }
    },
    folder: function () {
      return navigator.storage.getDirectory().then(function (root) {
        return root.getDirectoryHandle(FOLDER, { create: true });
      });
    },

    // The folder of the page's memory, as it is now: its folders and files under root, the
    // files' bytes copied.
    snapshot: function (root, skip) {
      var folders = [];
      var files = [];
      var walk = function (relative) {
        var here = relative ? root + "/" + relative : root;
        FS.readdir(here).forEach(function (name) {
          if (name === "." || name === "..") return;
          var inside = relative ? relative + "/" + name : name;
          var path = root + "/" + inside;
          if (path === skip) return;
          var mode = FS.stat(path).mode;
          if (FS.isDir(mode)) {
            folders.push(inside);
            walk(inside);
          } else if (FS.isFile(mode)) {
            files.push({ path: inside, bytes: FS.readFile(path) });
          }
        });
      };
      walk("");
      return { folders: folders, files: files };
    },
    // One generation's bytes: MAGIC, the header's length (4 bytes, little-endian), the header
    // (JSON: the generation, its time, the folders, each file's path and size), the files' bytes
    // one after another, then the length of all that and its CRC-32 (4 bytes each).
    encode: function (generation, snapshot) {
      var header = new TextEncoder().encode(JSON.stringify({
        generation: generation,
        time: Date.now(),
        folders: snapshot.folders,
        files: snapshot.files.map(function (file) { return { path: file.path, size: file.bytes.length }; }),
      }));
      var magic = new TextEncoder().encode(MAGIC);
      var body = magic.length + 4 + header.length;
      snapshot.files.forEach(function (file) { body += file.bytes.length; });
      var bytes = new Uint8Array(body + 8);
      var view = new DataView(bytes.buffer);
      bytes.set(magic, 0);
      view.setUint32(magic.length, header.length, true);
      bytes.set(header, magic.length + 4);
      var at = magic.length + 4 + header.length;
      snapshot.files.forEach(function (file) {
        bytes.set(file.bytes, at);
        at += file.bytes.length;
      });
      view.setUint32(body, body, true);
      view.setUint32(body + 4, crc32(bytes, body), true);
      return bytes;
    },
    // The generation in bytes, or null when they are not a whole one.
    decode: function (bytes) {
      var magic = new TextEncoder().encode(MAGIC);
      if (bytes.length < magic.length + 12) return null;
      for (var i = 0; i < magic.length; i++) {
        if (bytes[i] !== magic[i]) return null;
      }
      var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
      var body = bytes.length - 8;
      if (view.getUint32(body, true) !== body || view.getUint32(body + 4, true) !== crc32(bytes, body)) return null;
      var headerLength = view.getUint32(magic.length, true);
      var at = magic.length + 4 + headerLength;
      if (at > body) return null;
      var header;
      try {
        header = JSON.parse(new TextDecoder().decode(bytes.subarray(magic.length + 4, at)));
      } catch (e) {
        return null;
      }
      if (!header || typeof header.generation !== "number" || !Array.isArray(header.files) ||
          !Array.isArray(header.folders)) {
        return null;
      }
      // Paths under the folder only, as written.
      var inFolder = function (path) {
        return typeof path === "string" && path.split("/").every(function (part) {
          return part !== "" && part !== "." && part !== "..";
        });
      };
      if (!header.folders.every(inFolder) || !header.files.every(function (file) { return inFolder(file.path); })) {
        return null;
      }
      var files = [];
      for (var f = 0; f < header.files.length; f++) {
        var size = header.files[f].size;
        if (!(size >= 0) || at + size > body) return null;
        files.push({ path: header.files[f].path, bytes: bytes.slice(at, at + size) });
        at += size;
      }
      if (at !== body) return null;
      return { generation: header.generation, time: header.time, folders: header.folders, files: files };
    },

    readFile: function (folder, name) {
      return folder.getFileHandle(name).then(function (handle) {
        return handle.getFile();
      }).then(function (file) {
        return file.arrayBuffer();
      }).then(function (buffer) {
        return new Uint8Array(buffer);
      });
    },
    writeFile: function (folder, name, bytes) {
      return folder.getFileHandle(name, { create: true }).then(function (handle) {
        return handle.createWritable();
      }).then(function (writable) {
        // Written to the browser's own swap file and put in place only by close: an abort
        // leaves the file as it was.
        return writable.write(bytes).then(function () {
          return writable.close();
        }, function (error) {
          return writable.abort().catch(function () {}).then(function () { throw error; });
        });
      });
    },
    // The generation "current" names, as a number, or -1.
    currentNumber: function (folder) {
      return saves.readFile(folder, CURRENT).then(function (bytes) {
        var named = JSON.parse(new TextDecoder().decode(bytes));
        return typeof named.generation === "number" ? named.generation : -1;
      }).catch(function () { return -1; });
    },
    names: function (folder) {
      var names = [];
      var entries = folder.keys();
      var next = function () {
        return entries.next().then(function (step) {
          if (step.done) return names;
          names.push(step.value);
          return next();
        });
      };
      return next();
    },

    // The number "current" named when last read (-1: none). The next generation written is
    // numbered above it, even where the one it names was not whole.
    named: -1,
    // The newest whole generation: the one "current" names, else the newest of the others that
    // is whole. null when there is none (or no such file system).
    read: function () {
      if (!saves.available()) return Promise.resolve(null);
      var reading = saves.folder().then(function (folder) {
        var tryNumber = function (number) {
          return saves.readFile(folder, PREFIX + number).then(function (bytes) {
            var generation = saves.decode(bytes);
            if (generation && generation.generation === number) return generation;
            console.warn("mirumoko: the second copy's generation " + number + " is not whole; passed over");
            return null;
          }, function () { return null; });
        };
        return saves.currentNumber(folder).then(function (current) {
          saves.named = Math.max(saves.named, current);
          return current >= 0 ? tryNumber(current) : null;
        }).then(function (found) {
          if (found) return found;
          return saves.names(folder).then(function (names) {
            var numbers = names.map(numberOf).filter(function (n) { return n >= 0; });
            numbers.sort(function (a, b) { return b - a; });
            var next = function (i) {
              if (i >= numbers.length) return null;
              return tryNumber(numbers[i]).then(function (generation) { return generation || next(i + 1); });
            };
            return next(0);
          });
        });
      });
      var limit = new Promise(function (resolve, reject) {
        setTimeout(function () { reject(new Error("no answer in " + READ_TIME_LIMIT_MS + " ms")); },
                   READ_TIME_LIMIT_MS);
      });
      return Promise.race([reading, limit]);
    },

    // Writes are one after another: a later one never overtakes an earlier one.
    queue: Promise.resolve(),
    // The generation written whole, then "current" switched to it, then the generations before
    // the one it replaced removed.
    write: function (generation, snapshot) {
      if (!saves.available()) return Promise.reject(new Error("no private file system in this browser"));
      var bytes = saves.encode(generation, snapshot);
      var work = saves.queue.then(function () {
        return saves.folder().then(function (folder) {
          var before = -1;
          return saves.writeFile(folder, PREFIX + generation, bytes).then(function () {
            return saves.currentNumber(folder);
          }).then(function (named) {
            before = named;
            var marker = new TextEncoder().encode(JSON.stringify({ generation: generation, bytes: bytes.length }));
            return saves.writeFile(folder, CURRENT, marker);
          }).then(function () {
            saves.named = generation;
            // The copy is kept by now: what is left over is removed at the next one if not now.
            return saves.names(folder).then(function (names) {
              return Promise.all(names.filter(function (other) {
                var number = numberOf(other);
                return number >= 0 && number !== generation && number !== before;
              }).map(function (other) {
                return folder.removeEntry(other).catch(function () {}); // gone already
              }));
            }).catch(function () {});
          });
        });
      });
      saves.queue = work.catch(function () {});
      return work;
    },

    // Puts a generation into the folder of the page's memory in place of what is there.
    restore: function (root, generation) {
      var clear = function (path) {
        FS.readdir(path).forEach(function (name) {
          if (name === "." || name === "..") return;
          var inside = path + "/" + name;
          if (FS.isDir(FS.stat(inside).mode)) {
            clear(inside);
            FS.rmdir(inside);
          } else {
            FS.unlink(inside);
          }
        });
      };
      clear(root);
      generation.folders.forEach(function (folder) { FS.mkdirTree(root + "/" + folder); });
      generation.files.forEach(function (file) { FS.writeFile(root + "/" + file.path, file.bytes); });
    },
  };
  M.saves = saves;
})(Mirumoko);
