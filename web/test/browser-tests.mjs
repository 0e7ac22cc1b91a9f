// The web player in Debian's chromium, headless: the sample course exported
// with `vexlo export-web` on a loopback static server. Each section says
// what it checks; any failure makes the run fail.
//   node browser-tests.mjs --vexlo VEXLO --course COURSE --modules NODE_MODULES
//                          --chromium CHROMIUM --work FOLDER
import { spawnSync } from "node:child_process";
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, sep } from "node:path";
import { pathToFileURL } from "node:url";

import { parityCases } from "./parity-cases.mjs";
import { serve } from "./static-server.mjs";
import { editorCases } from "./editor-cases.mjs";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const need of ["vexlo", "course", "modules", "chromium", "work"])
  if (!args[need]) throw new Error(`--${need} is missing`);

const { chromium } = await import(pathToFileURL(join(args.modules, "playwright-core", "index.mjs")).href);

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures++;
    console.log(`FAIL ${what}`);
  }
}
function section(name) { console.log(`== ${name}`); }

function vexlo(argv, input) {
  const r = spawnSync(args.vexlo, argv, { input, encoding: "utf8" });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// The work folder: a copy of the course for the export (and the import),
// another for the desktop's grading, the site.
const work = args.work;
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
const webCourse = join(work, "course"), deskCourse = join(work, "course-desktop"), site = join(work, "site");
for (const copy of [webCourse, deskCourse]) {
  cpSync(args.course, copy, { recursive: true });
  rmSync(join(copy, "users"), { recursive: true, force: true });
  mkdirSync(join(copy, "users"));
}
mkdirSync(join(webCourse, "users", "secret"));
writeFileSync(join(webCourse, "users", "secret", "results.txt"), "x=1\r\n");

section("export-web");
const exported = vexlo(["export-web", webCourse, site]);
check(exported.status === 0, `export-web: ${exported.err}`);
let usersExported = true;
try {
  readFileSync(join(site, "users", "secret", "results.txt"));
} catch {
  usersExported = false;
}
check(!usersExported, "the pupils' folder stays out of the export");
const linearPage = readFileSync(join(site, "content", "algebra", "equations", "linear.htm"), "utf8");
check(/<meta charset="utf-8">\r?\n<script src="..\/..\/..\/vexlo\/vexlo-web-player.js" data-course="course"><\/script>/.test(linearPage),
      "the loader comes right after the page's charset, by a relative address");

const server = await serve(site);
const browser = await chromium.launch({ executablePath: args.chromium, args: ["--no-sandbox"] });
const context = await browser.newContext({ acceptDownloads: true });
const page = await context.newPage();
const pageErrors = [];
page.on("pageerror", (e) => pageErrors.push(e.message));

function pageUrl(rel, query) { return `${server.url}/content/${rel}${query ? "?" + query : ""}`; }

try {
  section("parity with vexlo grade-answers");
  const seed = 7;
  let currentPage = "";
  for (const c of parityCases) {
    const text = c.lines.join("\r\n");
    const desk = vexlo(["grade-answers", join(deskCourse, "content", c.page), "--user", "parity", "--variant",
                        String(c.variant), "--seed", String(seed)], text);
    let expected;
    if (desk.status === 0) {
      const lines = desk.out.split("\n").filter((l) => l);
      const wrong = [];
      for (const l of lines.slice(0, -1)) {
        const m = /^неверно: (.*?)(?: — (.*))?$/.exec(l);
        if (!m) continue;
        const eq = m[1].indexOf("=");
        wrong.push((eq < 0 ? "" : m[1].substring(0, eq)) + (m[2] ? ": " + m[2] : ""));
      }
      expected = { errors: Number(lines[lines.length - 1]), wrong: wrong.map((w) => w + "\r\n").join("") };
    } else {
      expected = { error: desk.err.trim().replace(/^vexlo grade-answers: /, "") };
    }
    if (currentPage !== c.page) {
      await page.goto(pageUrl(c.page, "user=parity"));
      currentPage = c.page;
    }
    const got = await page.evaluate(({ text, variant, seed }) => {
      VexloPlayer.env().seed = seed;
      Vexlo.NumVar = variant;
      try {
        const errors = Vexlo.CheckAnswers(text, pageAddress(), userId());
        return { errors, wrong: Vexlo.WrongAnswers };
      } catch (e) {
        return { error: e.message };
      }
    }, { text, variant: c.variant, seed });
    check(JSON.stringify(got) === JSON.stringify(expected),
          `${c.page} variant ${c.variant} (${c.why}): browser ${JSON.stringify(got)}, desktop ${JSON.stringify(expected)}`);
  }
  console.log(`${parityCases.length} answers compared`);

  section("an answers page used as a pupil uses it");
  await page.goto(pageUrl("algebra/equations/linear.htm", "user=ivanova"));
  await page.fill("#x", "6");
  await page.fill("#y", "4");
  await page.fill("#p", "2a+2b");
  await page.fill("#d", "1.41");
  await page.click("#buttons button");
  check(await page.textContent("#result") === "Неверных ответов: 1.", "the page says how many answers are wrong");
  check(await page.getAttribute("#y", "class") === "wrong" && await page.getAttribute("#x", "class") !== "wrong",
        "the wrong box is marked");
  await page.fill("#y", "5");
  await page.press("#y", "Enter");
  check(await page.textContent("#result") === "Верно!", "Enter checks again: right");
  await page.goto(pageUrl("algebra/equations/linear.htm", "user=ivanova"));
  check(await page.inputValue("#p") === "2a+2b", "the pupil's last answers come back into the boxes");
  await page.goto(pageUrl("intro/start/results.htm", "user=ivanova"));
  check((await page.textContent("#totals")).startsWith("Верно: 1, ошибки: 0"),
        `«Мои результаты» shows the pupil's results: ${await page.textContent("#totals")}`);
  const results = await page.evaluate(() => [
    Vexlo.Results(siblingAddress("../../algebra/equations/linear.htm"), "ivanova"),
    Vexlo.History(siblingAddress("../../algebra/equations/linear.htm") + "\r\n" +
                  siblingAddress("../../algebra/equations/roots.htm"), "ivanova")]);
  check(results[0] === "1\r\n", `Results gives the stored code: ${JSON.stringify(results[0])}`);
  check(results[1] === "21\r\n\r\n", `History gives the attempts, oldest first: ${JSON.stringify(results[1])}`);
  const refusals = await page.evaluate(() => {
    const out = [];
    for (const call of [() => Vexlo.Results("http://elsewhere.example/a/b/c.htm", "ivanova"),
                        () => Vexlo.Results(siblingAddress("../../algebra/equations/linear.htm"), "../teacher"),
                        () => Vexlo.Results("", "ivanova")]) {
      try {
        call();
        out.push("");
      } catch (e) {
        out.push(e.message);
      }
    }
    return out;
  });
  check(/не из этого курса/.test(refusals[0]), `a page of another site is refused: ${refusals[0]}`);
  check(/Недопустимое имя ученика/.test(refusals[1]), `a pupil's name with a separator is refused: ${refusals[1]}`);
  check(/Не указаны страницы/.test(refusals[2]), `an empty list is refused: ${refusals[2]}`);

  section("the formula box and its editor");
  await page.goto(pageUrl("algebra/formulas/area.htm", "user=ivanova"));
  for (const c of editorCases) {
    await page.evaluate(() => { Formula.Frm = ""; });
    await page.click("#Formula canvas");
    for (const ch of c.keys) {
      if (ch.charCodeAt(0) < 128) await page.keyboard.type(ch);
      else await page.evaluate((key) => {  // a key of the Russian layout, or a character typed otherwise
        document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
      }, ch);
    }
    await page.keyboard.press("Enter");
    const markup = await page.evaluate(() => Formula.Frm);
    check(markup === c.markup, `keys ${JSON.stringify(c.keys)}: ${JSON.stringify(markup)}, desktop ${JSON.stringify(c.markup)}`);
  }
  await page.evaluate(() => { Formula.Frm = "[x]"; });
  await page.click("#Formula canvas");
  await page.keyboard.type("+1");
  await page.keyboard.press("Escape");
  check(await page.evaluate(() => Formula.Frm) === "[x]", "Escape drops the edit");
  await page.click("#Formula canvas");
  await page.keyboard.press("Control+A");
  await page.keyboard.type("y");
  await page.keyboard.press("Control+Z");
  await page.keyboard.press("Enter");
  check(await page.evaluate(() => Formula.Frm) === "[x]", "Ctrl+A, typing, Ctrl+Z: the formula as it was");
  const deep = await page.evaluate(() => {
    try {
      Formula.Frm = "[" + "[skob".repeat(400) + "]".repeat(801);
      return "";
    } catch (e) {
      return e.message;
    }
  });
  check(deep !== "" && await page.evaluate(() => Formula.Frm) === "[x]",
        `a formula nested too deep is refused and the box keeps its formula: ${deep}`);
  await page.evaluate(() => { Formula.Off(); });
  await page.click("#Formula canvas");
  check(await page.locator(".vexlo-formula-editor").count() === 0, "after Off the box takes no clicks");
  const painted = await page.evaluate(() => {
    const c = document.querySelector("#Formula canvas");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let dark = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 128 && d[i + 1] < 128 && d[i + 2] < 128) dark++;
    return dark;
  });
  check(painted > 20, `the box paints its formula (${painted} dark pixels)`);

  section("exercises the browser does not open yet");
  await page.goto(pageUrl("intro/start/welcome.htm", "user=ivanova"));
  check((await page.textContent("#Vexlo")).includes("Это упражнение пока открывается только в программе Vexlo"),
        "the player's box says so");
  await page.click("#buttons button");
  check(await page.textContent("#result") === "Проверять нечего.", "the page keeps working: its check answers");

  section("every page of the course opens");
  const pages = readdirSync(join(site, "content"), { recursive: true }).filter((f) => /\.html?$/i.test(f));
  for (const rel of pages) {
    const before = pageErrors.length;
    await page.goto(pageUrl(rel.split(sep).join("/"), "user=ivanova"));
    check(pageErrors.length === before, `${rel}: ${pageErrors.slice(before).join("; ")}`);
  }
  console.log(`${pages.length} pages opened`);

  section("the pupil's name, «Сохранить для учителя» and vexlo import-results");
  const fresh = await context.newPage();
  fresh.on("pageerror", (e) => pageErrors.push(e.message));
  await fresh.goto(`${server.url}/index.htm`);
  await fresh.waitForURL(/content\/index\.htm/);
  await fresh.evaluate(() => localStorage.removeItem("vexlo|course|pupil"));
  await fresh.reload();
  await fresh.fill("#vexlo-pupil-name", "a/b");
  await fresh.click("#vexlo-pupil-enter");
  check(/Недопустимое имя ученика/.test(await fresh.textContent("#vexlo-pupil-message")), "a bad name is refused");
  await fresh.fill("#vexlo-pupil-name", "Петров");
  await Promise.all([fresh.waitForURL(/user=/), fresh.click("#vexlo-pupil-enter")]);
  await fresh.goto(pageUrl("algebra/equations/roots.htm"));
  await fresh.waitForURL(/user=/);
  check(decodeURIComponent(new URL(fresh.url()).searchParams.get("user")) === "Петров",
        "a page opened later carries the pupil's name");
  for (const [r3, r4] of [["-3", ""], ["-3", "3"]]) {
    for (const [id, v] of [["r1", "2"], ["r2", "3"], ["r3", r3], ["r4", r4]]) await fresh.fill("#" + id, v);
    await fresh.click("#buttons button");
  }
  check(await fresh.textContent("#result") === "Верно!", "roots: right at the second attempt");
  const [download] = await Promise.all([fresh.waitForEvent("download"), fresh.click("#vexlo-save-for-teacher")]);
  const homeFile = join(work, "home.vexlo.json");
  await download.saveAs(homeFile);
  const home = JSON.parse(readFileSync(homeFile, "utf8"));
  check(home.pupil === "Петров" && home.history.length === 2 && home.answers.length === 1,
        "the file holds the pupil's history and answers");

  const imported = vexlo(["import-results", webCourse, homeFile]);
  check(imported.status === 0, `import-results: ${imported.err}`);
  const rootsPage = join(webCourse, "content", "algebra", "equations", "roots.htm");
  const shown = vexlo(["results", "--user", "Петров", "--history", rootsPage]);
  check(/^algebra\\equations\\roots=1 исправлено\n/.test(shown.out), `results after the import: ${shown.out}${shown.err}`);
  check((shown.out.match(/ home\n/g) || []).length === 2, "the home attempts are in the history with the source home");
  const again = vexlo(["import-results", webCourse, homeFile]);
  const shownAgain = vexlo(["results", "--user", "Петров", "--history", rootsPage]);
  check(again.status === 0 && shownAgain.out === shown.out, "importing the same file again adds nothing");

  // A forged file: a right answer the pupil never gave is graded again.
  const forged = JSON.parse(JSON.stringify(home));
  forged.answers[0].text = "r1=1\r\nr2=1\r\nr3=1\r\nr4=1";
  forged.history.push("2030-01-01T00:00:00Z\talgebra\\equations\\linear\t1\tanswers");
  const forgedFile = join(work, "forged.vexlo.json");
  writeFileSync(forgedFile, JSON.stringify(forged));
  vexlo(["import-results", webCourse, forgedFile]);
  const shownForged = vexlo(["results", "--user", "Петров", join(webCourse, "content", "algebra", "equations", "roots.htm")]);
  check(/roots=2/.test(shownForged.out), `the answers are graded again, not taken on trust: ${shownForged.out}`);

  for (const [what, text] of [["a damaged file", "{\"format\": \"vexlo-home-work\", "],
                              ["a file of something else", "{\"format\": \"other\"}"],
                              ["a pupil's name that leads elsewhere",
                               JSON.stringify({ ...home, pupil: "../../etc" })]]) {
    const bad = join(work, "bad.vexlo.json");
    writeFileSync(bad, text);
    const r = vexlo(["import-results", webCourse, bad]);
    check(r.status === 1 && /^vexlo import-results: [А-Яа-яЁё]/.test(r.err), `${what} is refused in Russian: ${r.err}`);
  }
} finally {
  await browser.close();
  await server.close();
}
check(pageErrors.length === 0, `no script errors on the pages: ${pageErrors.join("; ")}`);
console.log(failures ? `${failures} failed` : "all passed");
process.exit(failures ? 1 : 0);
