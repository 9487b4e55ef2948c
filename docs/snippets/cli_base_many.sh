cat examples/base_points.csv
vantrel base-from-points --points examples/base_points.csv --precision 4
