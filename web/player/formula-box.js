// The formula answer box of the web player (formula mode: Frm) and its
// editor. The box paints the formula on a canvas as large as the player,
// one line as high as a text box's, smaller while the formula does not fit;
// a click opens the formula editor («Редактор формул») over the page: keys,
// the buttons and clicks edit the formula with the formula library's own
// editing, Enter (or OK) keeps the edit, Escape drops it. After Off the box
// takes no more clicks.
"use strict";

function VexloFormulaBox(player, module) {
  this.player = player;
  this.module = module;
  this.formula = new module.Formula();
  this.locked = false;
  var element = player.element;
  element.textContent = "";
  this.canvas = document.createElement("canvas");
  this.canvas.className = "vexlo-formula";
  this.canvas.style.cssText = "display:block;width:100%;height:100%;cursor:pointer";
  element.appendChild(this.canvas);
  var self = this;
  this.canvas.addEventListener("click", function () { self.click(); });
  if (window.ResizeObserver) new ResizeObserver(function () { self.paint(); }).observe(element);
}

// The page's font family (the formula's own font first, this one where the browser lacks it).
VexloFormulaBox.pageFamily = function (element) {
  return getComputedStyle(element).fontFamily || "serif";
};

// The points of a formula's font as the desktop box chooses them.
VexloFormulaBox.prototype.place = function (context, family, width, height) {
  var kLeft = 4, kTop = 2, kSmallest = 8;
  var pixels = Math.max(kSmallest, Math.floor(height * 0.6)), size = { width: 0, height: 0 };
  for (var tries = 0; tries < 4; tries++) {
    size = this.formula.size(context, family, Math.max(1, Math.round(pixels * 72 / 96)));
    var fit = Math.min((width - 2 * kLeft) / Math.max(1, size.width), (height - 2 * kTop) / Math.max(1, size.height));
    if (fit >= 1 || pixels <= kSmallest) break;
    pixels = Math.max(kSmallest, Math.floor(pixels * fit));
  }
  return {
    points: Math.max(1, Math.round(pixels * 72 / 96)),
    left: Math.max(0, Math.floor((width - size.width) / 2)),
    top: Math.max(0, Math.floor((height - size.height) / 2))
  };
};

VexloFormulaBox.prototype.paint = function () {
  var element = this.player.element;
  var width = Math.max(1, element.clientWidth), height = Math.max(1, element.clientHeight);
  var ratio = window.devicePixelRatio || 1;
  this.canvas.width = Math.round(width * ratio);
  this.canvas.height = Math.round(height * ratio);
  var context = this.canvas.getContext("2d");
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
  context.fillStyle = this.player.col || getComputedStyle(element).backgroundColor || "#FFFFFF";
  if (context.fillStyle === "rgba(0, 0, 0, 0)") context.fillStyle = "#FFFFFF";
  context.fillRect(0, 0, width, height);
  var family = VexloFormulaBox.pageFamily(element);
  var place = this.place(context, family, width, height);
  this.formula.paint(context, family, place.points, place.left, place.top, false);
};

VexloFormulaBox.prototype.setText = function (text) {
  var why = this.formula.setText(text);
  if (why) throw new Error(why);
  this.paint();
};

VexloFormulaBox.prototype.text = function () { return this.formula.text(); };

VexloFormulaBox.prototype.lock = function () {
  this.locked = true;
  this.canvas.style.cursor = "default";
};

VexloFormulaBox.prototype.click = function () {
  if (this.locked || VexloFormulaEditor.open) return;
  this.player.fire("OnClick");
  var self = this;
  new VexloFormulaEditor(this.module, this.formula.text(), VexloFormulaBox.pageFamily(this.player.element),
                         function (text) { self.setText(text); });
};

// The editor: a window over the page with the formula, its buttons and OK.
function VexloFormulaEditor(module, text, family, done) {
  VexloFormulaEditor.open = this;
  this.module = module;
  this.family = family;
  this.done = done;
  this.formula = new module.Formula();
  this.formula.setText(text);
  this.points = 17;  // 23 pixels, as the desktop editor's formula
  this.build();
  this.paint();
  this.surface.focus();
}

VexloFormulaEditor.open = null;

// The Russian keyboard layout's letters as the Latin ones of their keys.
VexloFormulaEditor.russian = "йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
VexloFormulaEditor.latin = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
VexloFormulaEditor.latinOf = function (ch) {
  var i = VexloFormulaEditor.russian.indexOf(ch);
  return i < 0 ? ch : VexloFormulaEditor.latin.charAt(i);
};

VexloFormulaEditor.prototype.build = function () {
  var self = this;
  var shade = this.shade = document.createElement("div");
  shade.className = "vexlo-formula-editor";
  shade.style.cssText = "position:fixed;left:0;top:0;right:0;bottom:0;background:rgba(0,0,0,0.25);z-index:2147483000;" +
                        "display:flex;align-items:center;justify-content:center";
  var win = document.createElement("div");
  win.setAttribute("role", "dialog");
  win.setAttribute("aria-label", "Редактор формул");
  win.style.cssText = "background:#fff;border:1px solid #888;box-shadow:0 4px 16px rgba(0,0,0,.3);" +
                      "font:14px sans-serif;min-width:420px";
  var title = document.createElement("div");
  title.textContent = "Редактор формул";
  title.style.cssText = "padding:4px 8px;background:#e8eef6;border-bottom:1px solid #ccc";
  win.appendChild(title);
  var bar = document.createElement("div");
  bar.style.cssText = "padding:4px;border-bottom:1px solid #ddd";
  var buttons = [
    ["+", "Плюс", function () { self.type("+"); }],
    ["−", "Минус", function () { self.type("-"); }],
    ["·", "Умножить", function () { self.type("*"); }],
    ["a/b", "Дробь ( / )", function () { self.insert(module.insertDrob); }],
    ["aⁿ", "Степень ( ^ )", function () { self.insert(module.insertPower); }],
    ["√", "Корень ( \\ )", function () { self.insert(module.insertSqrt); }],
    ["|a|", "Модуль", function () { self.insert(module.insertModul); }],
    ["( )", "Скобки", function () { self.insert(module.insertSkob); }],
    ["π", "Число пи", function () { self.type("\u0438"); }]  // the byte of pi in a formula
  ];
  var module = this.module;
  buttons.forEach(function (b) {
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = b[0];
    button.title = b[1];
    button.tabIndex = -1;
    button.style.cssText = "min-width:36px;margin-right:2px";
    button.addEventListener("mousedown", function (e) { e.preventDefault(); });
    button.addEventListener("click", function () { b[2](); self.surface.focus(); });
    bar.appendChild(button);
  });
  win.appendChild(bar);
  var surface = this.surface = document.createElement("canvas");
  surface.tabIndex = 0;
  surface.style.cssText = "display:block;outline:none;margin:0";
  surface.addEventListener("keydown", function (e) { self.keyDown(e); });
  surface.addEventListener("mousedown", function (e) {
    var r = surface.getBoundingClientRect();
    self.formula.clickAt(self.context(), self.family, self.points, Math.round(e.clientX - r.left),
                         Math.round(e.clientY - r.top));
    self.paint();
  });
  win.appendChild(surface);
  var foot = document.createElement("div");
  foot.style.cssText = "padding:6px;text-align:center;border-top:1px solid #ddd";
  var ok = document.createElement("button");
  ok.type = "button";
  ok.textContent = "OK";
  ok.style.minWidth = "90px";
  ok.addEventListener("click", function () { self.close(true); });
  foot.appendChild(ok);
  win.appendChild(foot);
  shade.appendChild(win);
  document.body.appendChild(shade);
};

VexloFormulaEditor.prototype.context = function () { return this.surface.getContext("2d"); };

VexloFormulaEditor.prototype.paint = function () {
  var kMargin = 10;
  var size = this.formula.size(this.context(), this.family, this.points);
  var width = Math.max(400, size.width + 3 * kMargin), height = Math.max(80, size.height + 2 * kMargin);
  if (this.surface.width !== width || this.surface.height !== height) {
    this.surface.width = width;
    this.surface.height = height;
  }
  var context = this.context();
  context.fillStyle = "#FFFFFF";
  context.fillRect(0, 0, width, height);
  this.formula.paint(context, this.family, this.points, kMargin, kMargin, true);
};

VexloFormulaEditor.prototype.after = function (result) {
  if (result === "ok") this.close(true);
  else if (result === "cancel") this.close(false);
  else this.paint();
};

VexloFormulaEditor.prototype.type = function (text) { this.after(this.formula.type(text)); };

VexloFormulaEditor.prototype.insert = function (kind) {
  this.formula.insert(kind);
  this.paint();
};

// Keys as the desktop editor takes them: Backspace, Delete, the arrows,
// Enter, Escape and Ctrl with a letter (A, Z, Y; Ctrl+Shift+Z is Y) as keys;
// other characters are typed, Russian letters as the Latin ones of their keys.
VexloFormulaEditor.prototype.keyDown = function (e) {
  var codes = { Backspace: 8, Delete: 46, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Enter: 13,
                Escape: 27 };
  var ctrl = e.ctrlKey || e.metaKey;
  if (codes[e.key] !== undefined) {
    e.preventDefault();
    this.after(this.formula.keyDown(codes[e.key], ctrl));
    return;
  }
  if (ctrl && !e.altKey) {
    var letter = /^Key([A-Z])$/.exec(e.code || "");
    if (!letter) return;
    e.preventDefault();
    var key = letter[1].charCodeAt(0);
    if (key === 90 && e.shiftKey) key = 89;
    this.after(this.formula.keyDown(key, true));
    return;
  }
  if (e.key.length !== 1) return;
  e.preventDefault();
  this.type(VexloFormulaEditor.latinOf(e.key));
};

VexloFormulaEditor.prototype.close = function (keep) {
  VexloFormulaEditor.open = null;
  this.shade.parentNode.removeChild(this.shade);
  var text = this.formula.text();
  this.formula.delete();
  if (keep) this.done(text);
};
