40 0 0 0 0
TPoint: 0 0 -1 -1 0 -1 0  1 A
TPoint: 1 0 -1 -1 0 -1 0  1 B
TSegment: 0 2 0 1 
TPoint: 2 0 -1 -1 0 -1 0  1 C
