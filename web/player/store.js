// The web player's storage: one interface for what it reads and keeps for
// a pupil, and the browser store that keeps it in the browser (localStorage,
// per course and pupil). A pupil's results and history are the bytes of his
// results.txt and history.txt (the Cyrillic code page, CR LF lines), changed
// by the module with the desktop's own rules; his answers are the answer
// text of each page, by the page's key.
//
// The interface (every member synchronous, as the page's calls are):
//   results(user), history(user)      Uint8Array or null
//   keepResults(user, results, history)
//   answers(user, key)                 the answer text or null
//   keepAnswers(user, key, text, variant)
//   pupilPages(user)                   [{key, text, variant}] of the stored answers
"use strict";

var VexloStore = (function () {
  function bytesToString(bytes) {
    var s = "";
    for (var i = 0; i < bytes.length; i += 0x8000)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return s;
  }

  function stringToBytes(s) {
    var out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) out[i] = s.charCodeAt(i) & 0xff;
    return out;
  }

  // The browser store of one course (`course`: the course's own name, the
  // folder the export came from); the keys of localStorage begin with
  // "vexlo|COURSE|PUPIL|" (the pupil's name in lower case: names compare
  // without regard to case, as folders of a course made on Windows).
  function BrowserStore(course, storage) {
    this.course = course;
    this.storage = storage || window.localStorage;
  }

  BrowserStore.prototype.key = function (user, what) {
    return "vexlo|" + this.course + "|" + user.toLowerCase() + "|" + what;
  };

  BrowserStore.prototype.bytes = function (user, what) {
    var s = this.storage.getItem(this.key(user, what));
    return s === null ? null : stringToBytes(s);
  };

  BrowserStore.prototype.results = function (user) { return this.bytes(user, "results.txt"); };
  BrowserStore.prototype.history = function (user) { return this.bytes(user, "history.txt"); };

  BrowserStore.prototype.keepResults = function (user, results, history) {
    // Both or neither: the history is written first, as it only grows.
    var oldHistory = this.storage.getItem(this.key(user, "history.txt"));
    try {
      if (history) this.storage.setItem(this.key(user, "history.txt"), bytesToString(history));
      if (results) this.storage.setItem(this.key(user, "results.txt"), bytesToString(results));
    } catch (e) {
      if (oldHistory === null) this.storage.removeItem(this.key(user, "history.txt"));
      else this.storage.setItem(this.key(user, "history.txt"), oldHistory);
      throw new Error("Результат не сохранён: в браузере нет места (" + e.message + ").");
    }
  };

  BrowserStore.prototype.answers = function (user, pageKey) {
    var s = this.storage.getItem(this.key(user, "answers|" + pageKey.toLowerCase()));
    return s === null ? null : JSON.parse(s).text;
  };

  BrowserStore.prototype.keepAnswers = function (user, pageKey, text, variant) {
    try {
      this.storage.setItem(this.key(user, "answers|" + pageKey.toLowerCase()),
                           JSON.stringify({ key: pageKey, text: text, variant: variant }));
    } catch (e) {
      throw new Error("Ответы не сохранены: в браузере нет места (" + e.message + ").");
    }
  };

  BrowserStore.prototype.pupilPages = function (user) {
    var prefix = this.key(user, "answers|"), out = [];
    for (var i = 0; i < this.storage.length; i++) {
      var k = this.storage.key(i);
      if (k.indexOf(prefix) === 0) out.push(JSON.parse(this.storage.getItem(k)));
    }
    out.sort(function (a, b) { return a.key < b.key ? -1 : a.key > b.key ? 1 : 0; });
    return out;
  };

  return { BrowserStore: BrowserStore, bytesToString: bytesToString, stringToBytes: stringToBytes };
})();
