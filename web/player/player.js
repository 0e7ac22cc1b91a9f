// The player control on a web page: each <object> of the player's class
// becomes a player with the control's members, synchronous as the page
// calls them. Typed answers (CheckAnswers, WrongAnswers, Answers,
// RightAnswers, Results, History, NumVar) are graded by the module (the
// desktop's own grading, compiled for the browser) against the page's
// right-answer files, and kept through the storage interface (store.js);
// the formula mode (Frm, Off) is the formula box of formula-box.js. The
// exercise types the browser does not open yet say so in the player's box
// and let the page go on working.
"use strict";

var VexloPlayer = (function () {
  var CLASSID = "clsid:3f6a8c21-5b7e-4d19-a0c4-8e2b61d97f35";
  var NOT_YET = "Это упражнение пока открывается только в программе Vexlo";

  // What the players share: the module, the store, the address of the
  // course's content/ folder (ending with "/") and the seed of the formula
  // comparison's random points (null: a new one for every check).
  var env = { module: null, store: null, content: "", seed: null };

  function fail(message) { throw new Error(message); }

  // A page's text or file of this site, read at once (the page waits, as
  // for the desktop player's downloads): a Uint8Array, or null when there
  // is none.
  function readBytes(url) {
    var xhr = new XMLHttpRequest();
    xhr.open("GET", url, false);
    xhr.overrideMimeType("text/plain; charset=x-user-defined");
    try {
      xhr.send();
    } catch (e) {
      return null;
    }
    if (xhr.status !== 200 && xhr.status !== 0) return null;
    if (xhr.status === 0 && !xhr.responseText) return null;
    return VexloStore.stringToBytes(xhr.responseText);
  }

  function refuseControlCharacters(text, what) {
    if (/[\u0000-\u0008\u000b\u000c\u000e-\u001f]/.test(text))
      fail(what + " содержит недопустимые знаки.");
  }

  // The page's address as a path under content/ ("algebra/equations/linear.htm"),
  // or null for a page that is not one of the course's.
  function coursePath(address) {
    var url;
    try {
      url = new URL(String(address), document.baseURI);
    } catch (e) {
      return null;
    }
    var content = new URL(env.content);
    if (url.origin !== content.origin || url.pathname.indexOf(content.pathname) !== 0) return null;
    var rel = decodeURIComponent(url.pathname.substring(content.pathname.length));
    if (!rel || rel.split("/").indexOf("..") >= 0) return null;
    return rel;
  }

  // The page's key ("algebra\equations\linear"); a page outside the course is refused.
  function pageOf(address) {
    refuseControlCharacters(String(address), "Адрес страницы");
    var rel = coursePath(address);
    var key = rel === null ? "" : env.module.pageKey(rel);
    if (!key) fail("Страница «" + address + "» не из этого курса.");
    var url = new URL(String(address), document.baseURI);
    return { key: key, filesUrl: url.origin + url.pathname.replace(/\.[^./]*$/, "") + ".files/" };
  }

  // The pupil's name as his folder's name ("unknown" for none, as on the desktop).
  function pupilOf(userID) {
    var user = String(userID == null ? "" : userID).trim();
    if (!user) return "unknown";
    var why = env.module.userIdProblem(user);
    if (why) fail("Недопустимое имя ученика «" + user + "»: " + why + ".");
    return user;
  }

  function checked(result) {
    if (result && result.error !== undefined) fail(result.error);
    return result;
  }

  function lines(text) {
    var out = String(text).split(/\r\n|\n|\r/);
    if (out.length && out[out.length - 1] === "") out.pop();
    return out;
  }

  function joinLines(list) {
    return list.map(function (l) { return l + "\r\n"; }).join("");
  }

  // The text of a file in the Cyrillic code page, as the page reads it.
  var decoder = new TextDecoder("windows-1251");

  // --- one player --------------------------------------------------------

  function Player(element) {
    this.element = element;
    this.numVar = 0;
    this.wrongAnswers = "";
    this.mode = "";
    this.col = "";
    this.showed = 0;
    this.formula = null;  // the formula box, in formula mode
    this.handlers = {};
    element.style.display = "inline-block";
    element.style.verticalAlign = "middle";
    var w = element.getAttribute("width"), h = element.getAttribute("height");
    if (w) element.style.width = /^\d+$/.test(w) ? w + "px" : w;
    if (h) element.style.height = /^\d+$/.test(h) ? h + "px" : h;
  }

  // The right-answer files of a page's variant, read once while the page is open.
  var rightFilesRead = {};
  function rightFile(url) {
    if (!(url in rightFilesRead)) rightFilesRead[url] = readBytes(url);
    return rightFilesRead[url];
  }

  Player.prototype.rightFiles = function (page) {
    var names = env.module.answerFileNames(this.numVar);
    return { ordered: rightFile(page.filesUrl + names.ordered), unordered: rightFile(page.filesUrl + names.unordered) };
  };

  Player.prototype.CheckAnswers = function (answer, fileHTML, userID) {
    this.wrongAnswers = "";
    answer = String(answer);
    var page = pageOf(fileHTML);
    var user = pupilOf(userID);
    var files = this.rightFiles(page);
    var seed = env.seed !== null ? env.seed : Math.floor(Math.random() * 4294967296);
    var g = checked(env.module.grade(answer, files.ordered, files.unordered, seed));
    var answersFailure = "";
    if (g.ordered || g.unordered) {
      try {
        env.store.keepAnswers(user, page.key, answer, this.numVar);
      } catch (e) {
        answersFailure = e.message;  // the grade stands and is stored; the failure is reported below
      }
    }
    var stored = checked(env.module.storeCode(env.store.results(user), env.store.history(user), page.key, g.code, true,
                                              1 /* answers */));
    env.store.keepResults(user, stored.results, stored.history);
    if (answersFailure)
      fail("Ответы ученика не сохранены (ошибок: " + g.errors + ", результат записан): " + answersFailure);
    this.wrongAnswers = g.wrongAnswers;
    return g.errors;
  };

  Player.prototype.Answers = function (fileName, userID) {
    var page = pageOf(fileName);
    var text = env.store.answers(pupilOf(userID), page.key);
    return text === null ? "" : joinLines(lines(text));
  };

  Player.prototype.RightAnswers = function (fileName) {
    var files = this.rightFiles(pageOf(fileName));
    var bytes = files.ordered || files.unordered;
    return bytes ? joinLines(lines(decoder.decode(bytes))) : "";
  };

  // The pages of a list (one address a line): their keys.
  function keysOf(zads, what) {
    var pages = lines(zads);
    if (!pages.length) fail(what);
    return pages.map(function (p) { return pageOf(p).key; });
  }

  Player.prototype.Results = function (zads, userID) {
    var keys = keysOf(zads, "Не указаны страницы, результаты которых нужны.");
    var user = pupilOf(userID);
    return joinLines(checked(env.module.storedCodes(env.store.results(user), keys.join("\r\n"))));
  };

  Player.prototype.History = function (zads, userID) {
    var keys = keysOf(zads, "Не указаны страницы, попытки которых нужны.");
    var user = pupilOf(userID);
    return joinLines(checked(env.module.attemptCodes(env.store.history(user), keys.join("\r\n"))));
  };

  // The members of an exercise: the box says that the browser does not
  // open it yet; the page's other calls do nothing.
  Player.prototype.Load = function () {
    this.mode = "exercise";
    var box = document.createElement("div");
    box.className = "vexlo-not-yet";
    box.textContent = NOT_YET;
    box.style.cssText = "display:flex;align-items:center;justify-content:center;text-align:center;" +
                        "width:100%;height:100%;box-sizing:border-box;padding:1em;border:1px solid #999;" +
                        "background:#F2FBFF;font:14px sans-serif";
    this.element.textContent = "";
    this.element.appendChild(box);
  };
  Player.prototype.Save = function () {};
  Player.prototype.Check = function () { return 0; };
  Player.prototype.UnDo = function () { return false; };
  Player.prototype.ReDo = function () { return false; };
  Player.prototype.GoDo = function () {};
  Player.prototype.Prompt = function () {};
  Player.prototype.DisableAutoRange = function () {};
  Player.prototype.Off = function () { if (this.formula) this.formula.lock(); };
  Player.prototype.attachEvent = function (name, handler) {
    (this.handlers[name] = this.handlers[name] || []).push(handler);
    return true;
  };
  Player.prototype.fire = function (name) {
    (this.handlers[name] || []).forEach(function (h) { h(); });
  };

  // Properties: [get, set].
  var properties = {
    WrongAnswers: [function () { return this.wrongAnswers; }, null],
    NumVar: [null, function (v) { this.numVar = (Number(v) >>> 0) % 65536 % 256; }],
    Frm: [function () {
      if (!this.formula) fail("Формула ещё не задана.");
      return this.formula.text();
    }, function (v) {
      if (!this.formula) {
        this.mode = "formula";
        this.formula = new VexloFormulaBox(this, env.module);
      }
      this.formula.setText(String(v));
    }],
    Col: [function () { return this.col; }, function (v) {
      this.col = String(v);
      this.element.style.background = this.col;
      if (this.formula) this.formula.paint();
    }],
    Showed: [function () { return this.showed; }, function (v) { this.showed = Number(v) & 255; }],
    _type: [function () { return this.mode; }, function (v) { this.mode = String(v); }]
  };

  var methods = ["CheckAnswers", "Answers", "RightAnswers", "Results", "History", "Load", "Save", "Check", "UnDo",
                 "ReDo", "GoDo", "Prompt", "DisableAutoRange", "Off", "attachEvent"];

  function isPlayer(element) {
    return (element.getAttribute("classid") || "").toLowerCase() === CLASSID;
  }

  function playerOf(element) {
    if (!element.vexloPlayer) element.vexloPlayer = new Player(element);
    return element.vexloPlayer;
  }

  // The members go onto the <object> elements themselves (through their
  // prototype), so that the page's `Vexlo.CheckAnswers(...)` finds them at
  // once, whenever its script runs.
  function install(environment) {
    env = environment;
    var proto = HTMLObjectElement.prototype;
    methods.forEach(function (name) {
      Object.defineProperty(proto, name, {
        configurable: true,
        get: function () {
          if (!isPlayer(this)) return undefined;
          var player = playerOf(this);
          return function () { return Player.prototype[name].apply(player, arguments); };
        }
      });
    });
    Object.keys(properties).forEach(function (name) {
      var p = properties[name];
      Object.defineProperty(proto, name, {
        configurable: true,
        get: function () {
          if (!isPlayer(this)) return undefined;
          if (!p[0]) fail("Свойство " + name + " только для записи.");
          return p[0].call(playerOf(this));
        },
        set: function (v) {
          if (!isPlayer(this)) return;
          if (!p[1]) fail("Свойство " + name + " только для чтения.");
          p[1].call(playerOf(this), v);
        }
      });
    });
    // Every player of the page takes its place when the page is there (a
    // player the page never calls is an empty box of its size).
    document.addEventListener("DOMContentLoaded", function () {
      var objects = document.getElementsByTagName("object");
      for (var i = 0; i < objects.length; i++) if (isPlayer(objects[i])) playerOf(objects[i]);
    });
  }

  return { install: install, readBytes: readBytes, env: function () { return env; }, NOT_YET: NOT_YET };
})();
