40 0.5 0.5 1 0
TPoint: -4 -2 -1 -1 0 -1 0  1 A
TPoint: 4 -2 -1 -1 0 -1 0  1 B
TPoint: 1 4 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 1 
TSegment: 1 2 0 1 
TSegment: 2 0 0 1 
TPoint: 2.5 1 -1 -1 0 2 3 1 0.5 1 M
TPoint: -1.5 1 -1 -1 0 0 3 2 0.5 1 N
TPoint: 0 -2 -1 -1 0 1 3 0 0.5 1 K
TPolygon: 3 8 6 7 16767148 5 
TSegment: 0 6 255 1 
TSegment: 1 7 255 1 
TSegment: 2 8 255 1 
TPoint: 0.333333333333333 0 10 11 0 -1 0  1 G
TAngle: 1 0 2 1 x
TDistance: 0 1 1 
TDistance: 2 13 1 
