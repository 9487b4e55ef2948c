vantrel best-fit examples/best_fit_6.csv --threshold 0.015 > /dev/null; echo "exit status $?"
vantrel best-fit examples/best_fit_6.csv --threshold 0.015 --strict > /dev/null; echo "exit status $?"
vantrel base-from-points 0,0,0 0,0,1 0,0,2 --strict > /dev/null; echo "exit status $?"
