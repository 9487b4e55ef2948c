vantrel axis-angles examples/arm.json --target 1078.124,0,1041.035,-115.311,16.666,-148.767 \
  --near 0,-20,30,0,45,300 --precision 3
vantrel axis-angles examples/arm.json --target 1078.124,0,1041.035,-115.311,16.666,-148.767 \
  --near 0,-20,30,0,45,300 --turns --precision 3
