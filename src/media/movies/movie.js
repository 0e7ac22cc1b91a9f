// The movie player's page script. The host calls vxLoadMovie, vxStop and
// vxSetVariable; the loader movie (loader.swf) exposes vxLoad, vxStop, vxSet,
// vxGet and vxState through its external interface once it runs, and the
// exercise's movie is there once vxState() gives its address and it has
// entered its first frame. Requests wait in order until they can be carried
// out.
//
// One page serves one form after another (the host keeps it, with the
// player's engine compiled, between exercises): vxBegin(N) starts the form
// number N, vxEnd() the time between forms (nothing asked waits, the movie
// is stopped and out of sight). Every message to the host carries the
// form's number, so that nothing of a form before reaches the next:
// "vexlo:fscommand<TAB>N<TAB>COMMAND<TAB>ARGS" for the movie's fscommands,
// "vexlo:done<TAB>N<TAB>K" after each request carried out (K so far),
// "vexlo:drawn<TAB>N<TAB>K" once the K-th movie of the form is in sight, its
// first frame drawn.
"use strict";

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: "ruffle/",
  polyfills: false,
  autoplay: "on",
  unmuteOverlay: "hidden",
  splashScreen: false,
  contextMenu: "off",
  letterbox: "off",  // around the stage, the movie goes on as in the original player
  scale: "showAll",
  quality: "high",
  wmode: "window",
  allowScriptAccess: true,
  openUrlMode: "deny",
  showSwfDownload: false,
  warnOnUnsupportedContent: false,
  backgroundColor: "#F2FBFF",
  preferredRenderer: "canvas",  // no graphics card to ask in most places we run
};

const vx = { player: null, ops: [], movieLoading: false, movieUrl: "", done: 0, form: 0, loads: 0, shown: 0 };

// An address as the player may spell it (escaped or not).
function vxSameUrl(url) {
  try { return decodeURI(String(url)); } catch (e) { return String(url); }
}

function vxPump() {
  const p = vx.player;
  if (!p) return;
  while (vx.ops.length) {
    const op = vx.ops[0];
    if (op[0] === "load") {
      if (!vx.movieLoading) {
        if (typeof p.vxLoad !== "function") return;  // the loader does not run yet
        // Each load its own address (the server ignores the query): the
        // same movie loaded again is told apart from the one it replaces.
        const url = op[1] + (op[1].indexOf("?") < 0 ? "?" : "&") + "vxload=" + vx.form + "." + (++vx.loads);
        p.style.visibility = "hidden";  // the movie before is not seen meanwhile
        p.vxLoad(url);
        vx.movieUrl = vxSameUrl(url);
        vx.movieLoading = true;
      }
      // Until the movie arrives, level 1 holds a placeholder with the
      // loader's own address; the new address shows a little before the
      // movie itself is in place, and what is set on level 1 in between may
      // be lost with the placeholder. The movie is there once it has
      // entered its first frame (its first frame's script has run).
      let url, frame;
      try {
        url = p.vxState();
        frame = Number(p.vxGet("_currentframe"));
      } catch (e) {
        return;
      }
      if (vxSameUrl(url) !== vx.movieUrl || !(frame >= 1)) return;
      vx.movieLoading = false;
      vxShown();
    } else if (op[0] === "stop") {
      p.vxStop();
    } else {
      p.vxSet(op[1], op[2]);
    }
    vx.ops.shift();
    vxDone();
  }
}

// Tells the host how many of its requests have been carried out.
function vxDone() {
  vx.done++;
  console.log("vexlo:done\t" + vx.form + "\t" + vx.done);
}

// The movie just loaded in sight again; the host told once it is drawn
// (two frames of the page later, or a moment later where the page is not
// drawn at all).
function vxShown() {
  vx.player.style.visibility = "visible";
  const form = vx.form, k = ++vx.shown;
  let told = false;
  const tell = () => {
    if (told || form !== vx.form) return;
    told = true;
    console.log("vexlo:drawn\t" + form + "\t" + k);
  };
  requestAnimationFrame(() => requestAnimationFrame(tell));
  setTimeout(tell, 250);
}

function vxBegin(form) {
  vx.form = form;
  vx.ops = [];
  vx.done = 0;
  vx.shown = 0;
  vx.movieLoading = false;
}
function vxEnd() {
  vxBegin(0);
  const p = vx.player;
  if (p) p.style.visibility = "hidden";
  if (p && typeof p.vxStop === "function") {
    try { p.vxStop(); } catch (e) { /* no movie on level 1 */ }
  }
}

function vxLoadMovie(url) {
  vx.ops.push(["load", url]);
  vxPump();
}
function vxStop() { vx.ops.push(["stop"]); vxPump(); }
function vxSetVariable(name, value) { vx.ops.push(["set", name, value]); vxPump(); }

// Right clicks never reach the movie nor open a menu.
for (const type of ["mousedown", "mouseup", "pointerdown", "pointerup", "auxclick", "contextmenu"]) {
  window.addEventListener(type, (e) => {
    if (e.type === "contextmenu" || e.button === 2) {
      e.preventDefault();
      e.stopImmediatePropagation();
    }
  }, true);
}

window.addEventListener("DOMContentLoaded", () => {
  const p = window.RufflePlayer.newest().createPlayer();
  p.onFSCommand = (command, args) => {
    console.log("vexlo:fscommand\t" + vx.form + "\t" + String(command) + "\t" + String(args));
    return true;
  };
  document.body.appendChild(p);
  vx.player = p;
  p.ruffle().load({ url: "loader.swf", allowScriptAccess: true });
  setInterval(vxPump, 25);
});
