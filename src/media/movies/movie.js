// The movie player's page script. The host calls vxLoadMovie, vxStop and
// vxSetVariable; the loader movie (loader.swf) exposes vxLoad, vxStop, vxSet,
// vxGet and vxState through its external interface once it runs, and the
// exercise's movie is there once vxState() gives its address and it has
// entered its first frame. Requests wait in order until they can be carried
// out. The movie's fscommands go to the host as console messages
// "vexlo:fscommand<TAB>COMMAND<TAB>ARGS"; after each request carried out the
// page says "vexlo:done<TAB>N" (N so far).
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

const vx = { player: null, ops: [], movieLoading: false, movieUrl: "", done: 0 };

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
        p.vxLoad(op[1]);
        vx.movieUrl = vxSameUrl(op[1]);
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
  console.log("vexlo:done\t" + vx.done);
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
    console.log("vexlo:fscommand\t" + String(command) + "\t" + String(args));
    return true;
  };
  document.body.appendChild(p);
  vx.player = p;
  p.ruffle().load({ url: "loader.swf", allowScriptAccess: true });
  setInterval(vxPump, 25);
});
