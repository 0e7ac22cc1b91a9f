// Keys typed into the formula editor and the markup they give: the cases of
// the desktop editor window's own test (tests/formula_editor), which the
// web editor must give alike.
export const editorCases = [
  { keys: "12/", markup: "[[drob[12][]]]" },
  { keys: "x^2+1", markup: "[[powr[x][2+1]]]" },
  { keys: "a+b/", markup: "[[a+][drob[b][]]]" },
  { keys: "x^", markup: "[[powr[x][]]]" },
  { keys: "2x\\", markup: "[[sqrt[2x][]]]" },
  { keys: "\\3", markup: "[sqrt[][3]]" },
  { keys: "e", markup: "[ж]" },          // the constant e: the byte 0xE6
  { keys: "E+x", markup: "[ж+x]" },
  { keys: "[1]", markup: "[{1}]" },
  { keys: "a<b>c", markup: "[aаbбc]" },  // the bytes 0xE0 and 0xE1
  { keys: "чн", markup: "[xy]" },        // the Russian layout's keys read as Latin
  { keys: "у", markup: "[ж]" },
  { keys: "x→y", markup: "[xy]" },       // no such character in the code page
];
