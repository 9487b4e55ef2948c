vantrel axis-angles examples/arm.json --input examples/targets.csv --precision 3
vantrel axis-angles examples/arm.json --input examples/targets.csv --near 0,0,0,0,45,0 --carry --precision 3
vantrel forward examples/arm.json --input examples/axes.csv --precision 1
