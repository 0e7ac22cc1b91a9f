40 0 0 0 0
TPoint: -1 0 -1 -1 0 -1 0  0 
TPoint: 1.5 0 -1 -1 0 -1 0  0 
TPoint: 2.5 0 -1 -1 0 -1 0  0 
TPoint: 4.5 0 -1 -1 0 -1 0  0 
TKrug: 0 1 16777215 1 
TKrug: 2 3 16777215 1 
TPiece: 10 255 1
