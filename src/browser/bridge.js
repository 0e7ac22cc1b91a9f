// The course browser's script bridge, run in every page before the page's
// own scripts. Each <object classid="clsid:..."> becomes a control: the
// browser creates it through the component path, lays its window over the
// element, and the element (and so the global name of its id) gets the
// control's members as the control's type information names them. Calls are
// synchronous: they travel to the browser through the page's prompt channel,
// which the browser answers itself (a value, or the control's message, thrown
// here as an exception). Events come back through `fire` below and reach
// <script for="ID" event="EVENT(ARGS)"> blocks and handlers given to
// attachEvent. The browser fills in %TOKEN%, which marks its own messages;
// it lives only in this closure, out of the page's reach (the page sees the
// browser's entry point under a fixed name that tells nothing).
(function () {
  "use strict";
  var TOKEN = "%TOKEN%";
  var FIRE = "__vexlo_bridge";
  if (window[FIRE]) return;
  var MAGIC = "\u0001vexlo:" + TOKEN + "\n";
  // Taken before any page script can replace them.
  var ask = window.prompt.bind(window);
  var post = console.debug.bind(console);
  var toJson = JSON.stringify, fromJson = JSON.parse;
  var doc = Math.random().toString(36).slice(2) + Date.now().toString(36);

  var controls = [];            // {id, el, members: {lower-case name: member}, handlers: {lower-case event: [fn]}}
  var byElement = new WeakMap();
  var compiled = new WeakMap();  // <script for event> element -> its handler
  var nextId = 1;
  var leaving = false;
  var drawing = false, drawn = false;

  // One request to the browser; its answer, or null when the call went one
  // way (while the page is being left the engine refuses prompts, so the
  // request is posted and the browser runs it without an answer).
  //
  // The engine cuts a prompt's text at 10 240 characters, so a long request
  // goes in pieces of PIECE characters (each but the last marked MORE, the
  // last LAST) and a long answer comes back in pieces the same way (NEXT asks
  // for the next one). Up to 16 MB in all.
  var PIECE = 9000, LIMIT = 16 * 1024 * 1024;
  var MORE = "\u0002", LAST = "\u0003", NEXT = "\u0004";
  function send(request) {
    request.doc = doc;
    var text = toJson(request);
    if (text.length > LIMIT) throw new Error("Запрос страницы длиннее 16 МБ: он не выполнен.");
    if (leaving) {
      post(MAGIC + text);
      return null;
    }
    var answer;
    if (text.length <= PIECE) {
      answer = ask(MAGIC + text);
    } else {
      for (var at = 0; at < text.length && answer !== null; at += PIECE) {
        var last = at + PIECE >= text.length;
        answer = ask(MAGIC + (last ? LAST : MORE) + text.slice(at, at + PIECE));
      }
    }
    if (answer === null || answer === undefined) {
      post(MAGIC + text);
      return null;
    }
    var whole = "";
    while (answer && answer.charAt(0) === MORE) {
      whole += answer.slice(1);
      answer = ask(MAGIC + NEXT);
      if (answer === null || answer === undefined) return null;
    }
    if (answer && answer.charAt(0) === LAST) answer = answer.slice(1);
    return fromJson(whole + answer);
  }

  function wire(value) {
    if (value === undefined) return null;
    if (typeof value === "object" && value !== null) return String(value);
    return value;
  }

  function invoke(control, name, kind, args) {
    var list = [];
    for (var i = 0; i < args.length; i++) list.push(wire(args[i]));
    var answer = send({op: "call", el: control.id, name: name, kind: kind, args: list});
    if (answer === null) return undefined;
    if (!answer.ok) {
      var error = new Error(answer.message);
      error.description = answer.message;
      error.number = answer.code;
      throw error;
    }
    return answer.value;
  }

  function isControlElement(node) {
    return node.nodeType === 1 && node.tagName === "OBJECT" && /^\s*clsid:/i.test(node.getAttribute("classid") || "");
  }

  function defineMember(control, el, m) {
    var desc = {configurable: true, enumerable: false};
    if (m.method) {
      desc.value = function () { return invoke(control, m.name, "method", arguments); };
      desc.writable = true;
    } else {
      desc.get = function () { return invoke(control, m.name, "get", []); };
      desc.set = function (v) { invoke(control, m.name, "put", [v]); };
    }
    Object.defineProperty(el, m.name, desc);
  }

  // Member names are matched without regard to case, as the control does:
  // names written with other capitals reach the member through a proxy
  // placed between the element and its prototype.
  function catchOtherSpellings(control, el) {
    var proto = Object.getPrototypeOf(el);
    var find = function (p) {
      return typeof p === "string" && !(p in proto) ? control.members[p.toLowerCase()] : undefined;
    };
    try {
      Object.setPrototypeOf(el, new Proxy(proto, {
        get: function (t, p, r) {
          var m = find(p);
          if (!m) return Reflect.get(t, p, r);
          return m.method ? function () { return invoke(control, m.name, "method", arguments); }
                          : invoke(control, m.name, "get", []);
        },
        set: function (t, p, v, r) {
          var m = find(p);
          if (!m || m.method) return Reflect.set(t, p, v, r);
          invoke(control, m.name, "put", [v]);
          return true;
        }
      }));
    } catch (e) { /* exact spellings still work */ }
  }

  function create(el) {
    if (byElement.has(el)) return;
    var control = {id: nextId++, el: el, members: {}, handlers: {}};
    byElement.set(el, control);
    // Without a plug-in the element is an inline box; its size must count.
    if (getComputedStyle(el).display === "inline") el.style.display = "inline-block";
    var answer = send({op: "create", el: control.id, classid: el.getAttribute("classid"), name: el.id || ""});
    if (!answer || !answer.ok) {
      if (answer) {
        console.error(answer.message);
        // An empty box that says why.
        var note = document.createElement("span");
        note.textContent = answer.message;
        note.style.cssText = "font: 13px sans-serif; color: #a00; padding: 4px; display: block";
        el.appendChild(note);
      }
      return;
    }
    controls.push(control);
    for (var i = 0; i < answer.members.length; i++) {
      var m = answer.members[i];
      control.members[m.name.toLowerCase()] = m;
      defineMember(control, el, m);
    }
    Object.defineProperty(el, "attachEvent", {configurable: true, writable: true, value: function (name, fn) {
      var key = String(name).toLowerCase();
      (control.handlers[key] = control.handlers[key] || []).push(fn);
      return true;
    }});
    Object.defineProperty(el, "detachEvent", {configurable: true, writable: true, value: function (name, fn) {
      var list = control.handlers[String(name).toLowerCase()] || [];
      var at = list.indexOf(fn);
      if (at >= 0) list.splice(at, 1);
    }});
    catchOtherSpellings(control, el);
    if (window.ResizeObserver) new ResizeObserver(schedule).observe(el);
    schedule();
  }

  // <script for="ID" event="NAME(A, B)">: the block as a function of A, B.
  function scriptHandler(script) {
    if (!compiled.has(script)) {
      var event = script.getAttribute("event") || "";
      var open = event.indexOf("(");
      var params = open < 0 ? [] : event.slice(open + 1, event.lastIndexOf(")")).split(",")
        .map(function (s) { return s.trim(); }).filter(function (s) { return s; });
      var fn = null;
      try { fn = Function.apply(null, params.concat([script.text])); } catch (e) { console.error(String(e)); }
      compiled.set(script, fn);
    }
    return compiled.get(script);
  }

  function eventName(script) {
    var event = script.getAttribute("event") || "";
    var open = event.indexOf("(");
    return (open < 0 ? event : event.slice(0, open)).trim().toLowerCase();
  }

  function fire(docId, id, name, args) {
    if (docId !== doc) return;
    var control = null;
    for (var i = 0; i < controls.length; i++) if (controls[i].id === id) control = controls[i];
    if (!control) return;
    var key = name.toLowerCase(), el = control.el, elId = (el.id || "").toLowerCase();
    var scripts = document.querySelectorAll("script[for][event]");
    for (var s = 0; s < scripts.length; s++) {
      if (scripts[s].getAttribute("for").trim().toLowerCase() !== elId || eventName(scripts[s]) !== key) continue;
      var fn = scriptHandler(scripts[s]);
      if (fn) fn.apply(el, args);
    }
    var list = (control.handlers[key] || []).slice();
    for (var h = 0; h < list.length; h++) list[h].apply(el, args);
  }

  // Placement: the content box of each element in the viewport, the part of
  // it not clipped by scrolling ancestors, and whether it shows; sent when it
  // changes.
  var placed = {};
  // The part of the window the page is drawn in: the viewport without its
  // scroll bars (the root's client box; the body's in quirks mode).
  function viewport() {
    var root = document.compatMode === "BackCompat" && document.body ? document.body : document.documentElement;
    var w = root ? root.clientWidth : 0, h = root ? root.clientHeight : 0;
    return [0, 0, w > 0 ? Math.min(w, window.innerWidth) : window.innerWidth,
            h > 0 ? Math.min(h, window.innerHeight) : window.innerHeight];
  }
  function box(el) {
    var r = el.getBoundingClientRect(), cs = getComputedStyle(el);
    var left = r.left + parseFloat(cs.borderLeftWidth) + parseFloat(cs.paddingLeft);
    var top = r.top + parseFloat(cs.borderTopWidth) + parseFloat(cs.paddingTop);
    var width = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
    var height = el.clientHeight - parseFloat(cs.paddingTop) - parseFloat(cs.paddingBottom);
    if (!(width > 0)) width = r.width;
    if (!(height > 0)) height = r.height;
    var clip = viewport();
    for (var p = el.parentElement; p && p !== document.documentElement; p = p.parentElement) {
      var ps = getComputedStyle(p);
      if (ps.overflowX === "visible" && ps.overflowY === "visible") continue;
      var pr = p.getBoundingClientRect();
      clip = [Math.max(clip[0], pr.left + p.clientLeft), Math.max(clip[1], pr.top + p.clientTop),
              Math.min(clip[2], pr.left + p.clientLeft + p.clientWidth),
              Math.min(clip[3], pr.top + p.clientTop + p.clientHeight)];
    }
    var shown = r.width > 0 && r.height > 0 && cs.visibility !== "hidden" && clip[2] > clip[0] && clip[3] > clip[1];
    return {x: left, y: top, w: width, h: height, clip: clip, shown: shown};
  }

  function measure() {
    var items = [];
    for (var i = controls.length - 1; i >= 0; i--) {
      var c = controls[i];
      if (!c.el.isConnected) {
        controls.splice(i, 1);
        byElement.delete(c.el);
        delete placed[c.id];
        send({op: "drop", el: c.id});
        continue;
      }
      var b = box(c.el);
      b.el = c.id;
      var key = toJson(b);
      if (placed[c.id] !== key) {
        placed[c.id] = key;
        items.push(b);
      }
    }
    if (items.length) send({op: "place", items: items});
  }

  var pending = false;
  function schedule() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () { pending = false; measure(); });
    setTimeout(function () { if (pending) { pending = false; measure(); } }, 50);
  }

  function scan(root) {
    if (isControlElement(root)) create(root);
    if (root.querySelectorAll) {
      var found = root.querySelectorAll("object[classid]");
      for (var i = 0; i < found.length; i++) if (isControlElement(found[i])) create(found[i]);
    }
  }

  // Elements become controls as the parser adds them, before the next
  // script of the page runs.
  new MutationObserver(function (records) {
    for (var i = 0; i < records.length; i++) {
      var added = records[i].addedNodes;
      for (var j = 0; j < added.length; j++) scan(added[j]);
      if (records[i].type === "attributes" && isControlElement(records[i].target)) create(records[i].target);
    }
    schedule();
  }).observe(document, {childList: true, subtree: true, attributes: true, characterData: true});

  window.addEventListener("scroll", schedule, true);
  window.addEventListener("resize", schedule);
  window.addEventListener("load", schedule);
  window.addEventListener("transitionend", schedule, true);
  window.addEventListener("animationend", schedule, true);
  window.addEventListener("pagehide", function () { leaving = true; });
  window.addEventListener("pageshow", function () { leaving = false; });
  setInterval(measure, 500);

  // Neither writable nor configurable: a page cannot put its own in its place.
  Object.defineProperty(window, FIRE, {value: Object.freeze({
    fire: fire,
    // 0 while the page loads; 1 once it has loaded and every control has its
    // place; 2 when, after that, the engine has drawn a frame of it.
    ready: function () {
      if (document.readyState !== "complete") return 0;
      measure();
      if (drawn) return 2;
      if (!drawing) {
        drawing = true;
        requestAnimationFrame(function () { requestAnimationFrame(function () { drawn = true; }); });
      }
      return 1;
    },
    count: function () { return controls.length; }
  })});
  send({op: "hello", url: String(document.location.href)});
})();
