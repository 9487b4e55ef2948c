vantrel check-move examples/arm.json --from 1000,0,800,0,90,0 --to 1000,0,660,0,90,0 --precision 3
vantrel check-move examples/arm.json --from 1000,0,800,0,90,0 --program examples/program.csv --precision 3
