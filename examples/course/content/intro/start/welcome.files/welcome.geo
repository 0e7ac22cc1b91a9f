40 -0.35 0 1 1
TPoint: -4 -2 -1 -1 0 -1 0  1 A
TPoint: 3 -3 -1 -1 0 -1 0  1 B
TPoint: -1 3 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 1 
TSegment: 1 2 0 1 
TSegment: 2 0 0 1 
