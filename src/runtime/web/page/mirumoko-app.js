// What makes the browser game a phone's app, on the page's side (index.html loads it before the
// game): the service worker that keeps this version for playing offline, one tab holding the
// saves at a time, asking the browser to keep the saves, and a phone's manners (no zoom, no
// pull-to-refresh, no long-press menu, the canvas as tall as the viewport the toolbars leave).
// The notices of the saves' owner are drawn by the page over the game in the game's style: the
// tab that asks has not started its game (its saves are not read before it holds them) and the
// tab that gave them up runs no more frames.
(function () {
  "use strict";

  // The lock that the tab holding the saves keeps, and the channel another tab asks it on.
  var SAVES_LOCK = "mirumoko-saves";
  var SAVES_CHANNEL = "mirumoko-saves";
  // How long a tab that asked for the saves waits for the holder to hand them over before it
  // takes them anyway (the holder may be frozen in the background, its saves copied out when
  // it was hidden).
  var HAND_OVER_WAIT_MS = 4000;
  // Told once per browser: localStorage remembers it.
  var PERSIST_TOLD_KEY = "mirumoko-persist-told";

  var TEXT = {
    elsewhere: "ミルモコは、ほかのタブか\nウィンドウでひらいているよ\n\nここで遊ぶと、そちらは止まるよ\nどちらの進み具合もなくならないよ",
    playHere: "ここで遊ぶ",
    waiting: "むこうのデータを受けとっているよ…",
    movedAway: "ほかのタブかウィンドウで\n遊びはじめたので、ここは止めたよ\n\nここまでの進み具合は\nそちらにひきついだよ",
    persistRefused: "このブラウザーは、空きがへると ミルモコのデータを消してしまうことがあるよ。" +
      "せっていの「書き出す」でファイルにのこしておくと安心だよ。",
  };

  var App = {
    owner: false,
    handedOver: false,
    page: null,
    // For the page's test: what the app did.
    log: [],
  };

  // --- a phone's manners -----------------------------------------------------------------------
  function followViewport() {
    var viewport = window.visualViewport;
    var height = viewport ? viewport.height : window.innerHeight;
    document.documentElement.style.setProperty("--visible-height", Math.round(height) + "px");
  }
  function phoneManners() {
    followViewport();
    if (window.visualViewport) {
      window.visualViewport.addEventListener("resize", followViewport);
      window.visualViewport.addEventListener("scroll", followViewport);
    }
    window.addEventListener("resize", followViewport);
    window.addEventListener("orientationchange", followViewport);
    var stop = function (event) { event.preventDefault(); };
    // Pinch and double-tap zoom where the viewport's user-scalable=no is not honoured.
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
    document.addEventListener("touchmove", function (event) {
      if (event.touches && event.touches.length > 1) event.preventDefault();
    }, { passive: false });
    // No selection and no long-press menu on the game (the page's own buttons and links keep
    // theirs).
    document.addEventListener("selectstart", stop);
    document.addEventListener("contextmenu", function (event) {
      if (!event.target.closest || !event.target.closest("a, button")) event.preventDefault();
    });
  }

  // --- dialogs in the game's style --------------------------------------------------------------
  var STYLE =
    ".mirumoko-veil { position: fixed; inset: 0; z-index: 5; display: flex; align-items: center;" +
    "  justify-content: center; background: rgba(0, 0, 0, 0.5); padding: 24px;" +
    "  padding-top: calc(24px + env(safe-area-inset-top, 0px)); box-sizing: border-box; }" +
    ".mirumoko-popup { width: min(86vw, 420px); background: #fff8ec; color: #632121;" +
    "  border: 5px solid #8a5a35; border-radius: 22px; padding: 26px 20px 20px; text-align: center;" +
    "  box-shadow: 0 6px 0 #5e3b22, 0 10px 24px rgba(0, 0, 0, 0.4); font-size: 17px;" +
    "  line-height: 1.7; font-weight: bold; white-space: pre-line; }" +
    ".mirumoko-popup button { margin-top: 18px; min-width: 150px; padding: 10px 22px;" +
    "  font: inherit; color: #fff; background: #e08a3c; border: 3px solid #8a5a35;" +
    "  border-radius: 999px; box-shadow: 0 4px 0 #8a5a35; cursor: pointer; }" +
    ".mirumoko-popup button:active { transform: translateY(3px); box-shadow: 0 1px 0 #8a5a35; }" +
    ".mirumoko-popup .mirumoko-quiet { font-size: 14px; font-weight: normal; color: #7a5a40; }";
  function addStyle() {
    var style = document.createElement("style");
    style.textContent = STYLE;
    document.head.appendChild(style);
  }
  function showDialog(id, text, button, onPress) {
    closeDialog(id);
    var veil = document.createElement("div");
    veil.className = "mirumoko-veil";
    veil.id = id;
    veil.setAttribute("role", "alertdialog");
    var popup = document.createElement("div");
    popup.className = "mirumoko-popup";
    var message = document.createElement("div");
    message.className = "mirumoko-message";
    message.textContent = text;
    popup.appendChild(message);
    if (button) {
      var press = document.createElement("button");
      press.type = "button";
      press.textContent = button;
      press.addEventListener("click", function () { onPress(veil, message, press); });
      popup.appendChild(press);
    }
    veil.appendChild(popup);
    document.body.appendChild(veil);
    return veil;
  }
  function closeDialog(id) {
    var open = document.getElementById(id);
    if (open) open.remove();
  }

  // --- one tab holds the saves -------------------------------------------------------------------
  // The holder keeps the lock for as long as it lives; a tab that finds it held asks over the
  // channel, and the holder saves what it has, copies it out, stops and lets the lock go. A
  // holder that does not answer (frozen in the background) loses the lock to the asking tab.
  var releaseLock = null;
  var channel = null;
  function holdWhileLive(lock) {
    if (!lock) return null;
    return new Promise(function (release) { releaseLock = release; });
  }
  // What the game does once this tab holds the saves (read them and start), given by the game's
  // script when it gets that far; the lock is asked for long before, as the page starts.
  var whenHeld = null;
  function becameOwner() {
    App.owner = true;
    App.log.push("owner");
    closeDialog("mirumoko-elsewhere");
    if (whenHeld) whenHeld();
  }
  function stopTheGame() {
    var game = window.Module;
    if (game && typeof game._mirumoko_hand_over === "function") game._mirumoko_hand_over();
  }
  function lostTheSaves() {
    if (App.handedOver) return;
    App.handedOver = true;
    App.owner = false;
    App.log.push("handed-over");
    if (window.Mirumoko && window.Mirumoko.storage) window.Mirumoko.storage.handedOver = true;
    stopTheGame();
    showDialog("mirumoko-moved", TEXT.movedAway, TEXT.playHere, function () {
      // Back here: this page starts again and asks the other to hand the saves back.
      window.location.reload();
    });
  }
  function handOver() {
    if (!App.owner || App.handedOver) return;
    App.log.push("asked");
    var mirumoko = window.Mirumoko;
    // The game saves what it has, as when hidden, and runs no frame more; the copy under way,
    // and the one that saving started, end before the lock goes.
    stopTheGame();
    var release = function () {
      lostTheSaves();
      if (releaseLock) releaseLock();
      releaseLock = null;
    };
    if (mirumoko && mirumoko.storage) mirumoko.storage.handOver(release);
    else release();
  }
  function listen() {
    if (channel || typeof BroadcastChannel === "undefined") return;
    channel = new BroadcastChannel(SAVES_CHANNEL);
    channel.onmessage = function (event) {
      if (event.data && event.data.kind === "take") handOver();
    };
  }
  // Asked for as soon as the page starts: the browser's first answer about a new profile's
  // storage takes it some tens of milliseconds, spent while the game downloads and compiles.
  var claimed = false;
  function claimTheSaves() {
    if (claimed) return;
    claimed = true;
    var locks = navigator.locks;
    listen();
    if (!locks || !locks.request) {
      // No Web Locks (an old browser): every tab plays as before.
      becameOwner();
      return;
    }
    var started = false;
    var start = function () {
      if (started) return false;
      started = true;
      becameOwner();
      return true;
    };
    // A lock stolen from this tab ends its hold: it stops writing at once.
    var stolen = function (error) {
      if (error && error.name === "AbortError" && started) lostTheSaves();
    };
    locks.request(SAVES_LOCK, { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return holdWhileLive(lock);
      }
      App.log.push("elsewhere");
      // Held elsewhere: wait in line (the other tab may close), and ask.
      locks.request(SAVES_LOCK, function (queued) {
        if (!start()) return null;
        return holdWhileLive(queued);
      }).catch(stolen);
      showDialog("mirumoko-elsewhere", TEXT.elsewhere, TEXT.playHere, function (veil, message, press) {
        press.disabled = true;
        message.textContent = TEXT.waiting;
        if (channel) channel.postMessage({ kind: "take" });
        setTimeout(function () {
          if (started) return;
          App.log.push("stole");
          locks.request(SAVES_LOCK, { steal: true }, function (taken) {
            if (!start()) return null;
            return holdWhileLive(taken);
          }).catch(stolen);
        }, HAND_OVER_WAIT_MS);
      });
      return null;
    }).catch(stolen);
  }
  // The game's call: load runs once this tab holds the saves (at once if it does already).
  App.whenOwner = function (load) {
    claimTheSaves();
    if (App.owner) {
      load();
      return;
    }
    whenHeld = function () {
      whenHeld = null;
      load();
    };
  };

  // --- storage that lasts ---------------------------------------------------------------------
  // Asked at the player's first touch once the game runs (a browser may ask the player, and
  // answers better for a page played with); a refusal is told once, with the way to keep
  // progress anyway.
  var asked = false;
  function askToKeepStorage() {
    if (asked || !App.owner) return;
    asked = true;
    var storage = navigator.storage;
    if (!storage || !storage.persist) return;
    var persisted = storage.persisted ? storage.persisted() : Promise.resolve(false);
    persisted.then(function (already) {
      return already || storage.persist();
    }).then(function (kept) {
      App.persisted = !!kept;
      App.log.push(kept ? "persisted" : "persist-refused");
      if (kept) return;
      var told = false;
      try { told = window.localStorage.getItem(PERSIST_TOLD_KEY) === "1"; } catch (e) {}
      if (told) return;
      try { window.localStorage.setItem(PERSIST_TOLD_KEY, "1"); } catch (e) {}
      if (App.page && App.page.notice) App.page.notice(TEXT.persistRefused);
    }, function () {});
  }

  // --- the offline copy -------------------------------------------------------------------------
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      App.registration = registration;
      App.log.push("worker");
      // The version check of every start: a new version is cached now and plays at the next.
      if (registration.active) registration.update().catch(function () {});
    }, function (error) {
      console.warn("mirumoko: no offline copy: " + error);
    });
  }

  App.attach = function (page) {
    App.page = page;
    page.whenOwner = App.whenOwner;
    claimTheSaves();
    var started = page.started;
    var first = true;
    page.started = function () {
      if (started) started.apply(page, arguments);
      if (!first) return;
      first = false;
      // Once the game runs its files are all in: caching them costs no second download.
      registerWorker();
      var touched = function () {
        window.removeEventListener("pointerdown", touched, true);
        askToKeepStorage();
      };
      window.addEventListener("pointerdown", touched, true);
    };
  };

  // The saves' lock first of all: the browser answers while the page lays itself out.
  claimTheSaves();
  addStyle();
  phoneManners();
  window.MirumokoApp = App;
})();
