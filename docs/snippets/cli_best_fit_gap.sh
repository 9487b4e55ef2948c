vantrel best-fit examples/best_fit_far.csv --threshold 2 --precision 3 | tail -3
vantrel best-fit examples/best_fit_far.csv --threshold 2 --precision 3 --method closed-form | tail -3
