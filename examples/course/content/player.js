// The script the course's pages share. A page content/SECTION/TOPIC/PAGE.htm
// includes it with a relative address (<script src="../../player.js">),
// embeds the player control as <object id="Vexlo" classid="clsid:...">
// and keeps in its own script only what is its own.

// A parameter of the page's address (PAGE.htm?user=ivanova&var=2), "" when absent.
function param(name) {
  var m = new RegExp("[?&]" + name + "=([^&]*)").exec(document.location.search);
  return m ? decodeURIComponent(m[1]) : "";
}

// The pupil's identifier: one folder name under users/, from the address
// (PAGE.htm?user=ivanova; a course's start page usually keeps it).
function userId() { return param("user"); }

// True when the page is shown in the Vexlo course browser, which chooses
// the pupil in its own «Ученик:» box and puts him into every address.
function inCourseBrowser() { return !!window.__vexlo_bridge; }

// The page's own address without ?user=...: the player finds PAGE.files/
// beside it.
function pageAddress() {
  return document.location.protocol + "//" + document.location.host + document.location.pathname;
}

// The address of another page in the same folder.
function siblingAddress(name) {
  var here = pageAddress();
  return here.substring(0, here.lastIndexOf("/") + 1) + name;
}

// The exercise the page loads: the file in PAGE.files/ its head names in
// <meta name="vexlo-exercise" content="FILE"> (the tag vexlo demo reads too).
function exerciseName() {
  var metas = document.getElementsByTagName("meta");
  for (var i = 0; i < metas.length; i++)
    if (metas[i].getAttribute("name") == "vexlo-exercise") return metas[i].getAttribute("content");
  return "";
}

// What the button Проверить does on this page (see exercisePage, answersPage).
var pageCheck = null;

// The buttons a page may have under the player, by name.
var playerButtons = {
  check: ["Проверить", function () { pageCheck(); }],
  save: ["Сохранить", function () { Vexlo.Save(); }],
  undo: ["Отменить", function () { Vexlo.UnDo(); }],
  redo: ["Вернуть", function () { Vexlo.ReDo(); }],
  prompt: ["Подсказка", function () { Vexlo.Prompt(); }]
};

// The layout of a page that shows the player (course.css): the heading and
// the task on top, the player as large as the window lets it be, its
// buttons beside it. A page whose player only reads or grades (a box of
// 1×1) keeps the plain layout.
function layOutPlayer() {
  var player = document.querySelector("body > object");
  if (player && player.offsetHeight > 1) document.body.classList.add("exercise");
}

// What the page's options chose (see exercisePage).
var exerciseOptions = null;

// Shows the result of Vexlo.Check(): 0 nothing to check, 1 right, 2 errors.
// The player shows its verdict on the drawing, saves the work and records
// the code in users/USER/results.txt under SECTION\TOPIC\PAGE.
function checkExercise() {
  document.getElementById("result").innerText = exerciseOptions.texts[Vexlo.Check()];
}

// Fills the element `holder` with the buttons named in `names` (the keys of
// playerButtons, and "solution": the check box that shows the solution),
// then the place for the result of a check.
function addButtons(holder, names) {
  for (var i = 0; i < names.length; i++) {
    if (names[i] == "solution") {
      var label = document.createElement("label");
      var box = document.createElement("input");
      box.type = "checkbox";
      box.id = "solution";
      box.onclick = function () { Vexlo.Showed = this.checked ? 1 : 0; };
      label.appendChild(box);
      label.appendChild(document.createTextNode(" Решение"));
      holder.appendChild(label);
    } else {
      var button = document.createElement("button");
      button.id = "button-" + names[i];
      button.innerText = playerButtons[names[i]][0];
      button.onclick = playerButtons[names[i]][1];
      holder.appendChild(button);
    }
    holder.appendChild(document.createTextNode(" "));
  }
  var result = document.createElement("span");
  result.id = "result";
  holder.appendChild(result);
}

// Disables the hint button and the solution box when the loaded exercise
// has no hint or no solution, saying so in their tooltips. A player that
// cannot tell leaves them as they are.
function disableWhatIsNotServed() {
  var served = [["button-prompt", "HasPrompt", "В этом упражнении нет подсказки."],
                ["solution", "HasSolution", "В этом упражнении нет решения."]];
  for (var i = 0; i < served.length; i++) {
    var control = document.getElementById(served[i][0]);
    if (!control) continue;
    var has;
    try {
      has = Vexlo[served[i][1]];
    } catch (e) {
      continue;
    }
    if (has === undefined || has) continue;
    control.disabled = true;
    var holder = control.type == "checkbox" ? control.parentNode : control;
    holder.title = served[i][2];
    holder.classList.add("unserved");
  }
}

// Makes the page an exercise page: when it has loaded, the buttons go into
// the element id="buttons" and the player loads the exercise (exerciseName())
// from PAGE.files/ beside the page, or the pupil's saved work from
// users/USER/SECTION/TOPIC/PAGE.files/. Options, all optional:
//   buttons: the buttons' names (default: all, with the solution box);
//   texts:   the three texts of the check's codes 0, 1, 2;
//   colour:  the player's background, as the page's.
function exercisePage(options) {
  options = options || {};
  exerciseOptions = {
    buttons: options.buttons || ["check", "save", "undo", "redo", "prompt", "solution"],
    texts: options.texts || ["Проверять нечего.", "Верно!", "Есть ошибки."],
    colour: options.colour || "#F2FBFF"
  };
  pageCheck = checkExercise;
  layOutPlayer();
  window.onload = function () {
    addButtons(document.getElementById("buttons"), exerciseOptions.buttons);
    Vexlo.Col = exerciseOptions.colour;
    Vexlo.Load(exerciseName(), pageAddress(), userId());
    disableWhatIsNotServed();
    // The pupil works again: the result of the last check no longer holds.
    Vexlo.attachEvent("OnClick", function () { document.getElementById("result").innerText = ""; });
    // Leaving the page keeps the pupil's work (the course browser keeps it too).
    window.addEventListener("pagehide", function () { Vexlo.Save(); });
  };
}

// Makes the page one that grades answers typed into it (the player control
// only grades there): when it has loaded, the button Проверить, which calls
// the page's `check`, goes into the element id="buttons"; then `ready`, when
// given, runs (e.g. to put the pupil's last answers back into the boxes).
// Enter in an answer box checks, as the button does. What the pupil types is
// kept in the page's own storage as he types, and a box he left without
// checking gets it back when he returns (see typedDrafts).
function answersPage(check, ready) {
  pageCheck = check;
  layOutPlayer();
  window.onload = function () {
    addButtons(document.getElementById("buttons"), ["check"]);
    document.addEventListener("keydown", function (e) {
      if (e.key == "Enter" && isAnswerBox(e.target)) {
        e.preventDefault();
        pageCheck();
      }
    });
    if (ready) ready();
    typedDrafts.restore();
    document.addEventListener("input", function (e) {
      if (isAnswerBox(e.target)) typedDrafts.keep();
    });
  };
}

function isAnswerBox(element) { return element.tagName == "INPUT" && element.type != "checkbox"; }

// The answers typed on this page and not yet checked, in the page's own
// storage: one entry per page and pupil (the storage is the course's own),
// the boxes by id. Nothing is graded or recorded by it: the player keeps
// what was checked.
var typedDrafts = {
  key: function () { return "vexlo-typed:" + pageAddress() + "?user=" + userId(); },
  keep: function () {
    var boxes = document.querySelectorAll("input[id]"), values = {};
    for (var i = 0; i < boxes.length; i++) if (isAnswerBox(boxes[i])) values[boxes[i].id] = boxes[i].value;
    try {
      window.localStorage.setItem(this.key(), JSON.stringify(values));
    } catch (e) {
      // No storage for this page: the boxes are simply not kept.
    }
  },
  restore: function () {
    var values = null;
    try {
      values = JSON.parse(window.localStorage.getItem(this.key()) || "null");
    } catch (e) {
      return;
    }
    if (!values || typeof values != "object") return;
    for (var id in values) {
      var box = document.getElementById(id);
      if (box && isAnswerBox(box) && typeof values[id] == "string") box.value = values[id];
    }
  }
};

// Marks the boxes of the wrong answers of the last Vexlo.CheckAnswers: the
// player names them in Vexlo.WrongAnswers, one a line, each with ": " and
// the reason when there is one ("не указан ответ", "не понимаю запись: ...").
// A box is the element whose id is the answer's name, or boxes[name]. The
// reason goes after the box; the marks of the previous check go away.
function markWrongAnswers(boxes) {
  boxes = boxes || {};
  var old = document.querySelectorAll(".wrong, .reason");
  for (var i = 0; i < old.length; i++) {
    if (old[i].className == "reason") old[i].parentNode.removeChild(old[i]);
    else old[i].classList.remove("wrong");
  }
  var lines = Vexlo.WrongAnswers.split("\r\n");
  for (var j = 0; j < lines.length; j++) {
    if (!lines[j]) continue;
    var colon = lines[j].indexOf(": ");
    var name = colon < 0 ? lines[j] : lines[j].substring(0, colon);
    var box = document.getElementById(boxes[name] || name);
    if (!box) continue;
    box.classList.add("wrong");
    if (colon < 0) continue;
    var reason = document.createElement("span");
    reason.className = "reason";
    reason.innerText = lines[j].substring(colon + 2);
    box.parentNode.insertBefore(reason, box.nextSibling);
  }
}

// The markup of a formula typed into a box: one group of text (brackets of
// the markup itself cannot be typed). A text that begins like a structure of
// the markup (sqrt(3)) gets a blank before it, so that it stays typed text.
function typedFormula(id) {
  var text = answerValue(id).replace(/\[/g, "(").replace(/\]/g, ")");
  if (/^(drob|skob|modl|vect|sqrt|powr|indx|loga|intg|syst)/i.test(text)) text = " " + text;
  return "[" + text + "]";
}

// A stored answer as its box shows it: a typed formula without its markup.
function boxText(value) { return value.replace(/^\[\s*(.*)\]$/, "$1"); }

// Puts the pupil's last answers on this page back into their boxes (the
// element whose id is the answer's name).
function restoreAnswers() {
  var lines = Vexlo.Answers(pageAddress(), userId()).split("\r\n");
  for (var i = 0; i < lines.length; i++) {
    var eq = lines[i].indexOf("=");
    var box = eq > 0 ? document.getElementById(lines[i].substring(0, eq)) : null;
    if (box) box.value = boxText(lines[i].substring(eq + 1));
  }
}

// A typed answer as the player compares it: trimmed, a typographic minus
// as "-".
function answerValue(id) { return document.getElementById(id).value.trim().replace(/\u2212/g, "-"); }
