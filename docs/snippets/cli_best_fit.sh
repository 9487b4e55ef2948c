vantrel best-fit examples/best_fit_6.csv --threshold 0.05
vantrel best-fit examples/best_fit_6.csv --threshold 0.05 --method closed-form --precision 4
