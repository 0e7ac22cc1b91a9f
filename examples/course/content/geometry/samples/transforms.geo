40 0 0 1 1
TPoint: 1 1 -1 -1 0 -1 0  1 A
TPoint: 4 1 -1 -1 0 -1 0  1 B
TPoint: 2 3 -1 -1 0 -1 0  1 C
TSegment: 0 1 0 1 
TSegment: 1 2 0 1 
TSegment: 2 0 0 1 
TPoint: 0 0 -1 -1 0 -1 0  1 O
TPoint: -1 1 -1 -1 0 0 1 6 90 1 A1
TPoint: -1 4 -1 -1 0 1 1 6 90 1 B1
TPoint: -3 2 -1 -1 0 2 1 6 90 1 C1
TSegment: 7 8 16711680 1 
TSegment: 8 9 16711680 1 
TSegment: 9 7 16711680 1 
TPoint: -3 -1 -1 -1 0 -1 0  0 
TPoint: 3 -1 -1 -1 0 -1 0  0 
TLine: 13 14 8421504 1 s
TPoint: 1 -3 -1 -1 0 0 2 15 1 A2
TPoint: 4 -3 -1 -1 0 1 2 15 1 B2
TPoint: 2 -5 -1 -1 0 2 2 15 1 C2
TPolygon: 3 16 17 18 11599792 1 
TPoint: -8 4 -1 -1 0 -1 0  1 F
TPoint: -6 5 -1 -1 0 -1 0  1 H
TVector: 20 21 32768 1 v
TPoint: 3 2 -1 -1 0 0 4 22 1 A3
TPoint: 6 2 -1 -1 0 1 4 22 1 B3
TPoint: 4 4 -1 -1 0 2 4 22 1 C3
TSegment: 23 24 32768 1 
TSegment: 24 25 32768 1 
TSegment: 25 23 32768 1 
