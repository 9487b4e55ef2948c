cat examples/poses.csv
vantrel shift base --input examples/poses.csv 10,0,0,0,0,0
printf '1,2,3,0,0,0\n4,5,6,0,0,0\n' | vantrel shift tool --input - 0,0,-20,0,0,0 --precision 3
