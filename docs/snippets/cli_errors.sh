vantrel shift base 0x10,0,0,0,0,0 10,0,0,0,0,0 2>&1; echo "exit status $?"
vantrel best-fit examples/best_fit_4.csv --threshold 0,05 2>&1; echo "exit status $?"
vantrel best-fit examples/best_fit_4.csv --svg --json 2>&1; echo "exit status $?"
vantrel shift base 1,2,3,4,5,6 10,0,0,0,0,0 > /dev/full 2>&1; echo "exit status $?"
