// The parity table: answers typed on the sample course's answer pages,
// graded by the web player in the browser and by `vexlo grade-answers` on
// the desktop; the two must give the same number of wrong answers, the same
// wrong answers with the same reasons, or the same refusal.
//   page: under content/; variant: NumVar; lines: the answer text's lines.
const linear = "algebra/equations/linear.htm", roots = "algebra/equations/roots.htm",
      area = "algebra/formulas/area.htm";
const L = (x, y, p, d) => [`x=${x}`, `y=${y}`, `p=${p}`, `d=${d}`];

export const parityCases = [
  // linear.htm, variant 0: x=6, y=5, p=[2*(a+b)], d=[[sqrt[][2]]]0.01
  { page: linear, variant: 0, lines: L("6", "5", "[2*(a+b)]", "[1.414]"), why: "all right" },
  { page: linear, variant: 0, lines: L("6", "5", "[2a+2b]", "[1.41]"), why: "implicit multiplication, tolerance" },
  { page: linear, variant: 0, lines: L("6", "5", "[2(a+b)]", "[1.42]"), why: "a number before brackets" },
  { page: linear, variant: 0, lines: L("6", "5", "[(a+b)*2]", "[1.404]"), why: "just outside the tolerance" },
  { page: linear, variant: 0, lines: L("6", "5", "[2*а+2*b]", "[1.4]"), why: "a Cyrillic a in a formula" },
  { page: linear, variant: 0, lines: L("6.0", "5", "[a+b+a+b]", "[ sqrt(2)]"), why: "6.0 as text, a typed root" },
  { page: linear, variant: 0, lines: L("", "5", "[2*(b+a)]", "[sqrt(2)]"), why: "an empty box" },
  { page: linear, variant: 0, lines: L("7", "", "[2*a+b]", "[]"), why: "wrong and empty" },
  { page: linear, variant: 0, lines: L("6", "5", "[2+]", "[1.414]"), why: "an unreadable formula" },
  { page: linear, variant: 0, lines: L("6", "5", "[2a+2]", "[1,414]"), why: "a decimal comma" },
  { page: linear, variant: 0, lines: L(" 6 ", "5", "[2·(a+b)]", "[2^0.5]"), why: "blanks, a middle dot, a power" },
  { page: linear, variant: 0, lines: ["х=6", "у=5", "р=[2*(a+b)]", "d=[1.414]"], why: "Cyrillic look-alike names" },
  { page: linear, variant: 0, lines: ["X=6", "Y=5", "P=[2*(A+B)]", "D=[1.414]"], why: "capital names and variables" },
  { page: linear, variant: 0, lines: ["x=6"], why: "the other answers missing" },
  { page: linear, variant: 0, lines: [...L("6", "5", "[2*(a+b)]", "[1.414]"), "z=1"], why: "more answers than right ones" },
  { page: linear, variant: 0, lines: L("6", "5", "[2*(a+b))]", "[1.414]"), why: "unbalanced brackets" },
  { page: linear, variant: 0, lines: L("6", "5", "[2*(a+b)+0*c]", "[1.414]"), why: "an extra variable" },
  { page: linear, variant: 0, lines: L("6", "5", "[2*a*b]", "[1.4142135]"), why: "a product for a sum" },
  { page: linear, variant: 0, lines: L("6", "5", "[(2*a+2*b)/1]", "[1.424]"), why: "a division, the tolerance's edge" },
  { page: linear, variant: 0, lines: L("6", "5", "[a+b]", "[1.4142]"), why: "half the perimeter" },
  // linear.htm, variant 2: x=5, y=6, p=[4*a], d=[[sqrt[][3]]]0.01
  { page: linear, variant: 2, lines: L("5", "6", "[4a]", "[1.732]"), why: "variant 2 right" },
  { page: linear, variant: 2, lines: L("5", "6", "[a*4]", "[1.73]"), why: "variant 2, commuted" },
  { page: linear, variant: 2, lines: L("6", "5", "[4*a]", "[1.732]"), why: "the answers of variant 0" },
  { page: linear, variant: 2, lines: L("5", "6", "[a+a+a+a]", "[ sqrt(3)]"), why: "a sum for a product" },
  { page: linear, variant: 2, lines: L("5", "6", "[4]", "[1.75]"), why: "a number for a formula" },
  { page: linear, variant: 2, lines: L("5", "6", "[4*a^1]", "[3^(1/2)]"), why: "powers" },
  { page: linear, variant: 2, lines: L("5", "6", "[[drob[8a][2]]]", "[[sqrt[][3]]]"), why: "structures in markup" },
  { page: linear, variant: 2, lines: L("5", "6", "[[powr[a][1]]*4]", "[[drob[1.732][1]]]"), why: "a power structure" },
  { page: linear, variant: 3, lines: L("5", "6", "[4a]", "[1.732]"), why: "a variant without its files" },
  // roots.htm, unordered: r=2, r=3, r=-3, r=3
  { page: roots, variant: 0, lines: ["r1=2", "r2=3", "r3=-3", "r4=3"], why: "all roots" },
  { page: roots, variant: 0, lines: ["r1=3", "r2=-3", "r3=3", "r4=2"], why: "in another order" },
  { page: roots, variant: 0, lines: ["r1=2", "r2=3", "r3=-3", "r4="], why: "one missing" },
  { page: roots, variant: 0, lines: ["r1=2", "r2=2", "r3=2", "r4=2"], why: "one root four times" },
  { page: roots, variant: 0, lines: ["r1=", "r2=", "r3=", "r4="], why: "all empty" },
  { page: roots, variant: 0, lines: ["r1=2", "r2=3", "r3=−3", "r4=3"], why: "a typographic minus" },
  { page: roots, variant: 0, lines: ["r1= 2", "r2=3 ", "r3=-3", "r4=3"], why: "blanks" },
  { page: roots, variant: 0, lines: ["r1=+2", "r2=3", "r3=-3", "r4=3.0"], why: "+2 and 3.0 as text" },
  { page: roots, variant: 0, lines: ["a=2", "b=3", "c=-3", "d=3"], why: "names do not count" },
  { page: roots, variant: 0, lines: ["r1=2", "r2=3", "r3=-3", "r4=3", "r5=4"], why: "an extra value" },
  { page: roots, variant: 0, lines: ["r1=2"], why: "three missing" },
  // area.htm, ordered: s=12, t=[a*h/2], p=[4*a]
  { page: area, variant: 0, lines: ["s=12", "t=[a*h/2]", "p=[4*a]"], why: "all right" },
  { page: area, variant: 0, lines: ["s=12", "t=[[drob[ah][2]]]", "p=[4a]"], why: "a fraction from the editor" },
  { page: area, variant: 0, lines: ["s=12", "t=[[drob[a*h][2]]]", "p=[a4]"], why: "a4: a letter then a digit" },
  { page: area, variant: 0, lines: ["s=12", "t=[0.5*a*h]", "p=[2*a+2*a]"], why: "a decimal factor" },
  { page: area, variant: 0, lines: ["s=12", "t=[[drob[1][2]][ah]]", "p=[4*a]"], why: "a half times ah" },
  { page: area, variant: 0, lines: ["s=12.0", "t=[a*h]", "p=[4*a]"], why: "12.0 as text, no half" },
  { page: area, variant: 0, lines: ["s=12", "t=[]", "p=[4*a]"], why: "an empty formula box" },
  { page: area, variant: 0, lines: ["s=l2", "t=[a*h/2]", "p=[4*а]"], why: "l for 1, a Cyrillic a" },
  { page: area, variant: 0, lines: ["s=12", "t=[[drob[a][2]][h]]", "p=[4*a]"], why: "a over 2, then h" },
  { page: area, variant: 0, lines: ["s=12", "t=[ah:2]", "p=[4*a]"], why: "a colon for division" },
  { page: area, variant: 0, lines: ["s=12", "t=[a*h/2]", "p=[4*a*b/b]"], why: "a variable that cancels" },
  { page: area, variant: 0, lines: ["s=С", "t=[a*h/2]", "p=[4*a]"], why: "a Cyrillic C for a number" },
];
