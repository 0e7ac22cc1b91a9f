// The player as one formula answer box (Frm), its colours and the standard
// members of its window. usage: vexlo run formula.js
var v = new ActiveXObject("VexloX.VexloX");
try {
  var f = v.Frm;
} catch (e) {
  WScript.Echo("frmBefore=" + e.message);
}
v.Frm = "[2*a+b]";
WScript.Echo("frm=" + v.Frm);
WScript.Echo("type=" + v._type);
v.Off();
WScript.Echo("frmAfterOff=" + v.Frm);
v.Col = "#FF8000";
WScript.Echo("col=" + v.Col);
v.Color = 0x00FF00;
WScript.Echo("color=" + v.Color);
v.BorderStyle = 0;
WScript.Echo("border=" + v.BorderStyle);
v.BevelKind = 2;
v.DragCursor = -3;
WScript.Echo("kept=" + v.BevelKind + "," + v.DragCursor + "," + v.Ctl3D);
WScript.Echo("rtl=" + v.IsRightToLeft() + "," + v.VisibleDockClientCount);
v.Font.Bold = true;
v.Font.Size = 14;
WScript.Echo("font=" + v.Font.Bold + "," + v.Font.Size);
v.Enabled = false;
WScript.Echo("enabled=" + v.Enabled);
WScript.Echo("args=" + WScript.Arguments.length + "," + WScript.Arguments.Count());
