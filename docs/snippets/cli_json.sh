vantrel shift world 100,0,0,0,0,0 10,0,0,0,0,0 0,0,0,90,0,0 --json
