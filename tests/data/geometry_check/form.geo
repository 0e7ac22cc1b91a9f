40 0 0 0 0
TPoint: 0 0 -1 -1 0 -1 0  1 A
TPoint: 4 0 -1 -1 0 -1 0  1 B
TPoint: 0 3 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 1 
TSegment: 1 2 0 1 
TFormula: [AB]
TFormula: [BAC]°
Disabled: 221 222
