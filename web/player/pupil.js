// The pupil in a course exported for the browser: a bar over every page
// with his name (the pupil says it on the first page, as in the course
// browser, and every page after it carries it as ?user=NAME) and the
// button «Сохранить для учителя», which downloads his results, history and
// answers as one file for `vexlo import-results`.
"use strict";

var VexloPupil = (function () {
  var FILE_FORMAT = "vexlo-home-work";

  function userParam() {
    var m = /[?&]user=([^&#]*)/.exec(location.search);
    return m ? decodeURIComponent(m[1].replace(/\+/g, " ")).trim() : "";
  }

  function withUser(href, user) {
    var url = new URL(href, document.baseURI);
    url.searchParams.set("user", user);
    return url.href;
  }

  // Before the page's own scripts: the address gets the pupil's name the
  // browser keeps, or the name of the address becomes the one it keeps.
  // Returns false when the page is being opened again under the name.
  function start(env, course) {
    var remembered = "vexlo|" + course + "|pupil";
    var named = userParam();
    if (named) {
      if (!env.module.userIdProblem(named)) localStorage.setItem(remembered, named);
    } else {
      var kept = localStorage.getItem(remembered);
      if (kept && !env.module.userIdProblem(kept)) {
        location.replace(withUser(location.href, kept));
        return false;
      }
    }
    document.addEventListener("DOMContentLoaded", function () { showBar(env, course, remembered); });
    // Links to the course's pages keep the pupil's name.
    document.addEventListener("click", function (e) {
      var a = e.target.closest ? e.target.closest("a[href]") : null;
      var user = userParam();
      if (!a || !user) return;
      var url = new URL(a.getAttribute("href"), document.baseURI);
      if (url.origin === location.origin && /\.html?$/i.test(url.pathname) && !url.searchParams.has("user"))
        a.href = withUser(url.href, user);
    }, true);
    return true;
  }

  function showBar(env, course, remembered) {
    var user = userParam();
    var bar = document.createElement("div");
    bar.id = "vexlo-pupil";
    bar.style.cssText = "font:13px sans-serif;background:#eef3f8;border-bottom:1px solid #c8d4e0;padding:4px 8px;" +
                        "margin:-8px -8px 8px -8px";
    var label = document.createElement("label");
    label.textContent = "Ученик: ";
    var input = document.createElement("input");
    input.id = "vexlo-pupil-name";
    input.value = user;
    input.placeholder = "имя и фамилия";
    input.size = 24;
    label.appendChild(input);
    bar.appendChild(label);
    var enter = button(user ? "Сменить" : "Войти", function () {
      var name = input.value.trim();
      var why = name ? env.module.userIdProblem(name) : "имя не указано";
      if (why) {
        message.textContent = "Недопустимое имя ученика «" + name + "»: " + why + ".";
        return;
      }
      localStorage.setItem(remembered, name);
      location.href = withUser(location.href, name);
    });
    enter.id = "vexlo-pupil-enter";
    bar.appendChild(enter);
    if (user) {
      var save = button("Сохранить для учителя", function () { download(env, course, user); });
      save.id = "vexlo-save-for-teacher";
      bar.appendChild(save);
    }
    var message = document.createElement("span");
    message.id = "vexlo-pupil-message";
    message.style.cssText = "margin-left:8px;color:#a00";
    bar.appendChild(message);
    input.addEventListener("keydown", function (e) {
      if (e.key === "Enter") {
        e.preventDefault();
        enter.click();
      }
    });
    document.body.insertBefore(bar, document.body.firstChild);
  }

  function button(text, action) {
    var b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.style.marginLeft = "6px";
    b.addEventListener("click", action);
    return b;
  }

  // The pupil's work as one file: his history's lines and his answers of
  // each page (UTF-8 JSON). The teacher's `vexlo import-results` grades the
  // answers again and keeps only what it grades.
  function workFile(env, course, user) {
    var history = env.store.history(user);
    var text = history ? new TextDecoder("windows-1251").decode(history) : "";
    return JSON.stringify({
      format: FILE_FORMAT,
      version: 1,
      course: course,
      pupil: user,
      history: text.split(/\r\n|\n|\r/).filter(function (l) { return l; }),
      answers: env.store.pupilPages(user)
    }, null, 1);
  }

  function download(env, course, user) {
    var blob = new Blob([workFile(env, course, user)], { type: "application/json" });
    var a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = course + "-" + user + ".vexlo.json";
    document.body.appendChild(a);
    a.click();
    a.parentNode.removeChild(a);
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  }

  return { start: start, workFile: workFile, FILE_FORMAT: FILE_FORMAT };
})();
