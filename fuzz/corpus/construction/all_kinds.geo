25.5 1.25 -2 1 0
TPoint: 0 0 -1 -1 0 -1 0  1 A
TPoint: 4 0 -1 -1 0 -1 0  1 B
TPoint: 0 3 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 1 a
TLine: 0 2 255 1 
TLuch: 1 2 0 3 ray name "ray.wav
TVector: 2 1 0 1 
TCircle: 0 1 16711680 1 
TKrug: 2 0 16767148 5 
TCircle1: 1 2.5 0 1 
TArc: 0 1 2 0 1 
TPolygon: 3 0 1 2 16767148 1 треугольник
TPiece: 0110 0 1
TDistance: 0 1 1 
TAngle: 1 0 2 1 x
TPoint: 2 0 3 -1 0 -1 0  1 M
TPoint: 0 -4 4 7 1 -1 0  0 
TPoint: -3 0 -1 -1 0 2 1 0 90 1 C'
TPoint: 0 -3 -1 -1 0 2 2 3 1 
TPoint: 2 1.5 -1 -1 0 2 3 1 0.5 1 
TPoint: 4 -3 -1 -1 0 0 4 6 1 D "sounds\d.wav
TPoint: 1 1 11 -1 0 -1 0  1 
TPoint: 0.333333333333333 1E-20 -1 -1 0 -1 0  7 Точка Ж
TFormula: [AB]
TFormula: [drob[AB][BC]]°
Disabled: 221 222
