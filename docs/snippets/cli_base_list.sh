cat examples/taught_points.csv
vantrel base-from-points --input examples/taught_points.csv --precision 4
