vantrel base-from-points 10,20,30 10,25,30 0,20,30 --precision 3
vantrel base-from-points 10,20,30,5,0,0 10,25,30,5,0,0 0,20,30,5,0,0 --json
