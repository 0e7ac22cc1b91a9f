// The component as its callers meet it: scripts run with vexlo run against a
// scratch copy of the sample course, registration with vexlo-regsvr and
// what it leaves in the registry.
#include <gtest/gtest.h>

#include <string>

#include "support/TestFolder.h"
#include "control/abi/ControlClassId.h"
#include "common/widgets/MyLibSystem.h"
#include "platform/Registry.h"
#include "support/RunVexlo.h"

namespace {

using vexlo_test::Has;
using vexlo_test::Outcome;
using vexlo_test::Quote;

const std::string kScripts = VEXLO_SOURCE_DIR "/tests/control/scripts/";
// The class id constant has no braces, so they are added here. The key is relative to the classes
// root, and the tests append subkeys such as "\\InprocServer32" to it.
const std::string kClassKey = std::string("CLSID\\{") + vx::kVexloXClassId + "}";

// Only the script path is quoted here. The args string goes into the command line as it is, so a
// caller quotes each argument that needs it: "one 'two words'" reaches the script as two
// arguments.
Outcome RunScript(const std::string& script, const std::string& args = "") {
  return vexlo_test::RunVexlo("run " + Quote(script) + " " + args);
}

// vexlo-regsvr with the arguments (already quoted) in the environment `env`
// (NAME=VALUE words, or env's own options); standard error merged.
Outcome Regsvr(const std::string& args, const std::string& env = "") {
  // The variables in env are set for the child program alone. A test that also reads the registry
  // in its own process has to call setenv as well.
  return vexlo_test::RunProgram("env", env + " " + Quote(VEXLO_REGSVR) + " " + args);
}

// What one script must produce: its exact exit code and pieces of text its output must contain.
// Each piece is searched for separately, so their order is not checked; a closing \n pins the end
// of a line, so "check=1\n" does not match "check=10".
struct ScriptCase {
  const char* script;
  int rc;
  std::vector<std::string> lines;
};

TEST(ControlScripts, DriveThePlayerAsAPageDoes) {
  const ScriptCase cases[] = {
      {"construction.js",
       1,
       {"attach=true\n", "attachUnknown=false\n", "undoBeforeLoad=Упражнение не загружено.\n", "check=1\n",
        "checkPetrov=2, Нет нужного отрезка из точки C, true, true\n", "results=1,,\n", "resultsPetrov=2,\n", "undo=true\n", "redo=false\n",
        "checkAfterSave=2\n", "showed=1\n", "type=constructor\n", "clicks=0\n",
        // An uncaught error: the script's line and the control's message.
        "construction.js:35: Error: Недопустимое имя файла упражнения «../../../../outside.geo»"}},
      {"answers.js",
       7,  // WScript.Quit(7)
       {"errors=0\n", "answers=x=6,y=5,p=[2*(b+a)],d=[[sqrt[][2]]],\n", "wrongBefore=[]\n", "errorsWrong=3\n",
        "wrong=x,p,d: не понимаю запись,\n", "errorsSchool=2\n",
        "wrongSchool=y: не указан ответ,d: не понимаю запись: нет знака действия,\n", "rootsAnyOrder=0\n",
        "results=1,1,\n", "resultsKozlov=2,\n", "right2=x=5,y=6,p=[4*a],d=[[sqrt[][3]]]0.01,\n", "errors2=0\n",
        "right0=x=6,y=5,p=[2*(a+b)],d=[[sqrt[][2]]]0.01,\n", "errorsSigns=1\n",
        "wrongSigns=x: Без единиц измерения: только число,\n"}},
      {"formula.js",
       0,
       {"frmBefore=Формула ещё не задана.\n", "frm=[2*a+b]\n", "type=formula\n", "frmAfterOff=[2*a+b]\n",
        "col=$0080FF\n", "color=65280\n", "border=0\n", "kept=2,-3,true\n", "rtl=false,0\n", "font=true,14\n",
        "enabled=false\n", "args=1,1\n"}},
  };
  for (const auto& c : cases) {
    // A fresh course for each script: the scripts write pupils' results, which would otherwise
    // carry over into the next case.
    TestFolder t;
    vexlo_test::CopySampleCourse(t.path(), {"content", "users"});
    Outcome r = RunScript(kScripts + c.script, Quote(t()));
    EXPECT_EQ(r.rc, c.rc) << c.script << "\n" << r.out;
    for (const auto& line : c.lines) EXPECT_TRUE(Has(r.out, line)) << c.script << ": " << line << "\n" << r.out;
    // The script's first check gives 1 and the one after the save gives 2, so the stored code must
    // be 2, which shows that the later result replaced the earlier one.
    if (std::string(c.script) == "construction.js") {
      // The codes went to the pupils' results files, the last check last.
      EXPECT_TRUE(Has(t.Read("users/ivanova/results.txt"), "median=2")) << t.Read("users/ivanova/results.txt");
      EXPECT_TRUE(Has(t.Read("users/petrov/results.txt"), "median=2"));
    }
  }
}

TEST(ControlScripts, RunReportsErrorsAndQuits) {
  TestFolder t;
  // Echo joins its values with spaces and ends the line. The third statement proves that Quit
  // stops the script at once instead of only setting the exit code.
  t.Write("quit.js", "WScript.Echo('a', 1, true);\nWScript.Quit(3);\nWScript.Echo('not reached');\n");
  Outcome r = RunScript(t("quit.js"));
  EXPECT_EQ(r.rc, 3);
  EXPECT_TRUE(Has(r.out, "a 1 true\n")) << r.out;
  EXPECT_FALSE(Has(r.out, "not reached"));

  t.Write("syntax.js", "var a = 1;\nvar = ;\n");
  r = RunScript(t("syntax.js"));
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "syntax.js:2: SyntaxError")) << r.out;

  t.Write("class.js", "\n\nvar x = new ActiveXObject('No.Such.Thing');\n");
  r = RunScript(t("class.js"));
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(Has(r.out, "class.js:3: Error: Класс «No.Such.Thing» не зарегистрирован.")) << r.out;

  // Arguments can be both called and indexed, counts from 0 and leaves out the script's own name,
  // hence a length of 2 here.
  t.Write("args.js", "WScript.Echo(WScript.Arguments.length, WScript.Arguments(1), WScript.Arguments[0]);\n");
  r = RunScript(t("args.js"), "one 'two words'");
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(Has(r.out, "2 two words one\n")) << r.out;

  // This file is never written. A script that cannot be read gives 2, distinct from the 1 of a
  // script that fails with an error.
  r = RunScript(t("missing.js"));
  EXPECT_EQ(r.rc, 2);
}

TEST(ControlRegistration, RegisterAndUnregisterRoundTrip) {
  TestFolder t;
  const std::string env = "VEXLO_REGISTRY=" + Quote(t("registry.ini"));
  // The same path as in env, but for this process: TRegistry and GetServerPath are used here
  // directly, and the script run below inherits the variable because RunScript passes no
  // environment of its own.
  setenv("VEXLO_REGISTRY", t("registry.ini").c_str(), 1);
  {
    // The inner scope destroys this object before vexlo-regsvr works on the same registry from
    // another process.
    vx::TRegistry other(vx::TRegistry::Root::ClassesRoot);  // someone else's key stays
    other.OpenKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32", true);
    other.WriteString("", "/other/lib.so");
  }
  ASSERT_EQ(Regsvr("/s " + Quote(VEXLO_OCX), env).rc, 0);
  // What the help command and the install-location look-ups read back.
  EXPECT_EQ(vx::GetServerPath(vx::kVexloXClassId), VEXLO_OCX);
  vx::TRegistry reg(vx::TRegistry::Root::ClassesRoot);
  ASSERT_TRUE(reg.OpenKey(kClassKey + "\\InprocServer32", false));
  EXPECT_EQ(reg.ReadString("ThreadingModel"), "Apartment");
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey("VexloX.VexloX\\CLSID", false));
  EXPECT_EQ(reg.ReadString(""), std::string("{") + vx::kVexloXClassId + "}");
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey(kClassKey + "\\TypeLib", false));
  // The default value of the class's TypeLib key is the library's id, which names a second key
  // under the root's TypeLib. It has to be read while the class's key is still open.
  EXPECT_TRUE(reg.KeyExists("TypeLib\\" + reg.ReadString("") + "\\1.0"));
  reg.CloseKey();
  EXPECT_TRUE(reg.KeyExists(kClassKey + "\\Control"));

  // A registered control is created through the registry (the class id form).
  t.Write("p.js", "var v = new ActiveXObject('{" + std::string(vx::kVexloXClassId) + "}'); v.Col = '#010203';"
                  "WScript.Echo(v.Col);\n");
  Outcome r = RunScript(t("p.js"));
  EXPECT_EQ(r.rc, 0) << r.out;
  // Col is written as #RRGGBB and read back as $BBGGRR: the bytes 01 02 03 return as 03 02 01.
  EXPECT_TRUE(Has(r.out, "$030201\n")) << r.out;

  ASSERT_EQ(Regsvr("/U /S " + Quote(VEXLO_OCX), env).rc, 0);  // switches in any letter case
  EXPECT_EQ(vx::GetServerPath(vx::kVexloXClassId), "");
  // A new object looks at the registry after the other process changed it, instead of reusing reg
  // from before the removal.
  vx::TRegistry after(vx::TRegistry::Root::ClassesRoot);
  // TypeLib and Interface are the shared parent keys. Nothing else was registered under them in
  // this scratch registry, so they must go too, while CLSID stays for the foreign class.
  for (const char* key : {"VexloX.VexloX", "TypeLib", "Interface"}) EXPECT_FALSE(after.KeyExists(key)) << key;
  EXPECT_FALSE(after.KeyExists(kClassKey));
  EXPECT_TRUE(after.KeyExists("CLSID\\{00000000-1111-2222-3333-444444444444}\\InprocServer32"));
  unsetenv("VEXLO_REGISTRY");
}

TEST(ControlRegistration, RegsvrExitCodesAndMessages) {
  TestFolder t;
  const std::string env = "VEXLO_REGISTRY=" + Quote(t("registry.ini"));
  // Three usage errors share exit code 1: no library, an unknown switch, and more than one
  // library.
  EXPECT_EQ(Regsvr("", env).rc, 1);
  EXPECT_EQ(Regsvr("/x " + Quote(VEXLO_OCX), env).rc, 1);
  EXPECT_EQ(Regsvr(Quote(VEXLO_OCX) + " " + Quote(VEXLO_OCX), env).rc, 1);

  // /s silences success only: the reason for a failure must still appear in the merged output.
  Outcome r = Regsvr("/s " + Quote(t("missing.ocx")), env);
  EXPECT_EQ(r.rc, 3);
  EXPECT_TRUE(Has(r.out, "Не удалось загрузить")) << r.out;
  EXPECT_TRUE(Has(r.out, "нет такого файла или папки")) << r.out;  // the loader's reason, in Russian

  // This library does load, so the code is 4 for a missing entry point and not 3 for a failed
  // load. With /u the message names the other entry point.
  r = Regsvr("/s " + Quote(NOT_A_CONTROL), env);
  EXPECT_EQ(r.rc, 4);
  EXPECT_TRUE(Has(r.out, "точка входа DllRegisterServer не найдена")) << r.out;
  r = Regsvr("/u /s " + Quote(NOT_A_CONTROL), env);
  EXPECT_EQ(r.rc, 4);
  EXPECT_TRUE(Has(r.out, "DllUnregisterServer")) << r.out;

  // A registry that cannot be written: the entry point reports the failure.
  r = Regsvr("/s " + Quote(VEXLO_OCX), "VEXLO_REGISTRY=/proc/vexlo/registry.ini");
  // No folder can be created under /proc, not even by root, so the write fails under any account.
  EXPECT_EQ(r.rc, 5) << r.out;

  // Without /s and without a display the outcome goes to the terminal.
  r = Regsvr(Quote(VEXLO_OCX), "-u DISPLAY -u WAYLAND_DISPLAY " + env);
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(Has(r.out, "DllRegisterServer")) << r.out;
  EXPECT_TRUE(Has(r.out, "выполнена успешно")) << r.out;
  // The registration must really be in the file, not just be reported; the next step then removes
  // it.
  EXPECT_TRUE(Has(t.Read("registry.ini"), "InprocServer32"));
  // Silent success says nothing.
  r = Regsvr("/s /u " + Quote(VEXLO_OCX), env);
  EXPECT_EQ(r.rc, 0);
  // Standard error is merged into out, so an empty string means that neither stream received
  // anything.
  EXPECT_EQ(r.out, "");
}

}  // namespace
