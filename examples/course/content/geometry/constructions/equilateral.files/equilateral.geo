40 0 1 0 0
TPoint: -2 -1 -1 -1 0 -1 0  1 A
TPoint: 2 -1 -1 -1 0 -1 0  1 B
TSegment: 0 1 0 1 
