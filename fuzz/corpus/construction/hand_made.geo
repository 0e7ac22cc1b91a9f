40   0.5  -0.5   1   0  
TPoint:   1.5   -2  -1 -1   0  -1 0     1    A  B   
TPoint: 3 4 -1 -1 0 -1 0 1 O
Comment: this line is skipped
TCircle2: 1 0 0 1 c
tpoint: 9 9 -1 -1 0 -1 0  1 Z
Disabled: 1
Disabled:   221   254  

