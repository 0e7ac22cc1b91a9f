// A geometry page as its script drives the player: load the pupil's work,
// check it (the code goes to results.txt), undo and redo, save a changed
// construction and read it back. Prints NAME=VALUE lines for the test.
// usage: vexlo run construction.js COURSE
var root = WScript.Arguments(0);
function page(name) { return "file://" + root + "/content/geometry/constructions/" + name + ".htm"; }
var v = new ActiveXObject("VexloX.VexloX");
var clicks = 0;
WScript.Echo("attach=" + v.attachEvent("OnClick", function () { clicks++; }));
WScript.Echo("attachUnknown=" + v.attachEvent("OnNothing", function () {}));
try {
  v.UnDo();
  WScript.Echo("undoBeforeLoad=no error");
} catch (e) {
  WScript.Echo("undoBeforeLoad=" + e.message);
}
v.Load("median.geo", page("median"), "ivanova");
WScript.Echo("check=" + v.Check());
v.Load("median.geo", page("median"), "petrov");
WScript.Echo("checkPetrov=" + v.Check() + ", " + v.CheckReason + ", " + v.HasPrompt + ", " + v.HasSolution);
WScript.Echo("results=" + v.Results(page("median") + "\r\n" + page("hypotenuse"), "ivanova").replace(/\r\n/g, ","));
WScript.Echo("resultsPetrov=" + v.Results(page("median"), "petrov").replace(/\r\n/g, ","));
// The pupil's construction without its steps, saved and read back: nothing to pass.
v.Load("median.geo", page("median"), "ivanova");
WScript.Echo("undo=" + v.UnDo());
WScript.Echo("redo=" + v.ReDo());
v.GoDo(0);
v.Save();
v.Load("median.geo", page("median"), "ivanova");
WScript.Echo("checkAfterSave=" + v.Check());
v.Showed = 1;
WScript.Echo("showed=" + v.Showed);
WScript.Echo("type=" + v._type);
WScript.Echo("clicks=" + clicks);
v.Load("../../../../outside.geo", page("median"), "ivanova");
