40 0 0 0 0
TPoint: -3 -2 -1 -1 0 -1 0  3 A
TPoint: 3 -2 -1 -1 0 -1 0  1 B
TPoint: -3 2 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 3 
TSegment: 1 2 0 3 
TSegment: 2 0 0 1 
