// The web player's figures, measured in Debian's chromium, headless, on
// the sample course exported with `vexlo export-web` and served from the
// loopback interface (run by `make bench`):
//   the module and the player's script, compressed (gzip -9): the goal is 2 MB at most;
//   an answers page (linear.htm) interactive: from the start of the
//     navigation to the end of its load handler, which fills the boxes
//     through the player, in a fresh browser context each time (no cache):
//     the goal is 1 s at most;
//   CheckAnswers of 10 answers (5 formulas, 5 texts), grading and storing:
//     the goal is 20 ms at most.
//   node bench.mjs --vexlo VEXLO --course COURSE --modules NODE_MODULES --chromium CHROMIUM --work FOLDER
import { spawnSync } from "node:child_process";
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

import { serve } from "../test/static-server.mjs";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const { chromium } = await import(pathToFileURL(join(args.modules, "playwright-core", "index.mjs")).href);

const work = args.work;
rmSync(work, { recursive: true, force: true });
const course = join(work, "course"), site = join(work, "site");
cpSync(args.course, course, { recursive: true });
// A page of ten answers for the grading figure.
const speed = join(course, "content", "bench", "speed");
mkdirSync(join(speed, "ten.files"), { recursive: true });
writeFileSync(join(speed, "ten.htm"), '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>10</title></head>\n' +
  '<body><object id="Vexlo" classid="clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35" width="1" height="1"></object>' +
  '</body></html>\n');
const right = ["a=12", "b=[2*(a+b)]", "c=[[sqrt[][2]]]0.01", "d=-3", "e=[[drob[a*h][2]]]", "f=x", "g=[a^2+2*a*b+b^2]",
               "h=17", "i=[[powr[x][3]][-1]]", "j=C"];
const typed = ["a=12", "b=[2a+2b]", "c=[1.414]", "d=-3", "e=[a*h/2]", "f=x", "g=[(a+b)^2]", "h=17", "i=[x^3-1]", "j=С"];
writeFileSync(join(speed, "ten.files", "ra.1"), right.join("\r\n") + "\r\n");
const exported = spawnSync(args.vexlo, ["export-web", course, site], { encoding: "utf8" });
if (exported.status !== 0) throw new Error(exported.stderr);

const player = readFileSync(join(site, "vexlo", "vexlo-web-player.js"));
const wasm = readFileSync(join(site, "vexlo", "vexlo-web.wasm"));
const gz = gzipSync(player, { level: 9 }).length + gzipSync(wasm, { level: 9 }).length;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const server = await serve(site);
const browser = await chromium.launch({ executablePath: args.chromium, args: ["--no-sandbox"] });
try {
  const loads = [];
  for (let i = 0; i < 7; i++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.url}/content/algebra/equations/linear.htm?user=bench`, { waitUntil: "load" });
    loads.push(await page.evaluate(() => {
      const n = performance.getEntriesByType("navigation")[0];
      return n.loadEventEnd - n.startTime;
    }));
    await context.close();
  }
  const page = await browser.newPage();
  await page.goto(`${server.url}/content/bench/speed/ten.htm?user=bench`);
  const checks = await page.evaluate((text) => {
    const address = location.origin + location.pathname, times = [];
    let errors = -1;
    for (let i = 0; i < 60; i++) {
      const t = performance.now();
      errors = Vexlo.CheckAnswers(text, address, "bench");
      times.push(performance.now() - t);
    }
    return { times: times.slice(10), errors };
  }, typed.join("\r\n"));
  if (checks.errors !== 0) throw new Error(`the ten answers should be right: ${checks.errors} wrong`);
  const fmt = (v) => v.toFixed(1);
  console.log(`web player: vexlo-web.wasm + vexlo-web-player.js, gzip -9: ${(gz / 1048576).toFixed(2)} MB ` +
              `(${wasm.length} + ${player.length} bytes uncompressed; goal 2 MB)`);
  console.log(`web player: answers page interactive: median ${fmt(median(loads))} ms, ` +
              `max ${fmt(Math.max(...loads))} ms of ${loads.length} fresh loads (goal 1000 ms)`);
  console.log(`web player: CheckAnswers of 10 answers: median ${fmt(median(checks.times))} ms, ` +
              `max ${fmt(Math.max(...checks.times))} ms of ${checks.times.length} (goal 20 ms)`);
} finally {
  await browser.close();
  await server.close();
}
