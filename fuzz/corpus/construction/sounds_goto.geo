40 0 0 0 0
TPoint: 0 0 -1 -1 0 -1 0  1 A "step.wav
TPoint: 1 0 -1 -1 0 -1 0  0  "step.wav
TPoint: 2 0 -1 -1 0 -1 0  1 B "missing.wav
TPoint: 3 0 -1 -1 0 -1 0  1 C "..\outside.wav
TPoint: 4 0 -1 -1 0 -1 0  1 D "SOUNDS\D.WAV
GoTo: -1
