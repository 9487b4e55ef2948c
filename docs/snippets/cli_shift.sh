vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0
vantrel shift tool --tcp 100,0,0,90,0,0 10,0,0,0,0,0 --precision 3
