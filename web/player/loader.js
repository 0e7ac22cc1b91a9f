// The loader of a course exported for the browser (`vexlo export-web`): the
// one script each page gets in its head, ROOT/vexlo/vexlo-web-player.js.
// Before the page's own scripts run it makes the module (vexlo-web.wasm
// beside this script, compiled at once so that the players' members are
// there when the page calls them), puts the members on the page's players
// and asks for the pupil.
"use strict";

(function () {
  var script = document.currentScript;
  var here = new URL(".", script.src);
  var course = script.getAttribute("data-course") || "course";
  var wasm = VexloPlayer.readBytes(new URL("vexlo-web.wasm", here).href);
  if (!wasm) {
    document.addEventListener("DOMContentLoaded", function () {
      var p = document.createElement("p");
      p.textContent = "Проигрыватель Vexlo не загрузился: нет файла vexlo-web.wasm.";
      p.style.color = "#a00";
      document.body.insertBefore(p, document.body.firstChild);
    });
    return;
  }
  var module = { wasmBinary: wasm };
  VexloWebModule(module);
  var env = {
    module: module,
    store: new VexloStore.BrowserStore(course),
    content: new URL("../content/", here).href,
    seed: null
  };
  VexloPlayer.install(env);
  VexloPupil.start(env, course);
})();
