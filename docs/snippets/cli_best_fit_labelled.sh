vantrel best-fit examples/best_fit_labelled.csv --method closed-form --leave-out P3 --report --precision 4
