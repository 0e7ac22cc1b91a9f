40 0 0 0 0
TPoint: -4 -3 -1 -1 0 -1 0  1 A
TPoint: 4 -3 -1 -1 0 -1 0  1 B
TPoint: -1 3 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 1 
TSegment: 1 2 0 1 
TSegment: 2 0 0 1 
TPoint: 0 -3 -1 -1 0 1 3 0 0.5 1 M
TSegment: 2 6 0 1 
