vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0
vantrel base-from-points 10,20,30 10,25,30 0,20,30
