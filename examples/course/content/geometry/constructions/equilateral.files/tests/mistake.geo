40 0 1 0 0
TPoint: -2 -1 -1 -1 0 -1 0  1 A
TPoint: 2 -1 -1 -1 0 -1 0  1 B
TSegment: 0 1 0 1 
TCircle: 0 1 8421504 1 
TCircle: 1 0 8421504 1 
TPoint: 0 2.46410161513775 3 4 2 -1 0  1 
TSegment: 0 5 16711680 1 
TSegment: 1 5 16711680 1 
TPoint: 0 2 -1 -1 0 -1 0  1 C
TSegment: 0 8 0 1 
TSegment: 1 8 0 1 
