printf 'X,Y,Z,A,B,C\n1,2,3,0,0,0\n4,5,six,0,0,0\n7,8,9,0,0,0\n' |
  vantrel shift base --input - 10,0,0,0,0,0 2>&1
echo "exit status $?"
