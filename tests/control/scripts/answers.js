// Typed answers as the algebra pages grade them: CheckAnswers, the stored
// Answers, RightAnswers of a variant (NumVar), Results.
// usage: vexlo run answers.js COURSE
var root = WScript.Arguments.Item(0);
var linear = "file://" + root + "/content/algebra/equations/linear.htm";
var roots = "file://" + root + "/content/algebra/equations/roots.htm";
var v = new ActiveXObject("clsid:3F6A8C21-5B7E-4D19-A0C4-8E2B61D97F35");
WScript.Echo("errors=" + v.CheckAnswers("x=6\r\ny=5\r\np=[2*(b+a)]\r\nd=[[sqrt[][2]]]", linear, "sidorov"));
WScript.Echo("answers=" + v.Answers(linear, "sidorov").replace(/\r\n/g, ","));
WScript.Echo("wrongBefore=[" + v.WrongAnswers + "]");
WScript.Echo("errorsWrong=" + v.CheckAnswers("x=5\r\ny=5\r\np=[2*a+b]\r\nd=7", linear, "kozlov"));
WScript.Echo("wrong=" + v.WrongAnswers.replace(/\r\n/g, ","));
// A Russian keyboard and school notation: «х» and «а» are x and a, 2(a+b) a product.
WScript.Echo("errorsSchool=" + v.CheckAnswers("х=6\r\ny=\r\np=[2(а+b)]\r\nd=[a,5]", linear, "kozlov"));
WScript.Echo("wrongSchool=" + v.WrongAnswers.replace(/\r\n/g, ","));
WScript.Echo("rootsAnyOrder=" + v.CheckAnswers("r=3\r\nr=-3\r\nr=2\r\nr=3", roots, "sidorov"));
WScript.Echo("results=" + v.Results(linear + "\r\n" + roots, "sidorov").replace(/\r\n/g, ","));
WScript.Echo("resultsKozlov=" + v.Results(linear, "kozlov").replace(/\r\n/g, ","));
// Signs from the keyboard that the code page lacks, and a unit the right answer lacks.
WScript.Echo("errorsSigns=" + v.CheckAnswers("x=6 р\r\ny=5\r\np=[2×(a+b)]\r\nd=[ √2]", linear, "kozlov"));
WScript.Echo("wrongSigns=" + v.WrongAnswers.replace(/\r\n/g, ","));
v.NumVar = 258;  // the low 8 bits: variant 2
WScript.Echo("right2=" + v.RightAnswers(linear).replace(/\r\n/g, ","));
WScript.Echo("errors2=" + v.CheckAnswers("x=5\r\ny=6\r\np=[4*a]\r\nd=[[sqrt[][3]]]", linear, "kozlov"));
v.NumVar = 0;
WScript.Echo("right0=" + v.RightAnswers(linear).replace(/\r\n/g, ","));
WScript.Quit(7);
