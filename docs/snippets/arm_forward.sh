vantrel forward examples/arm.json --axes 0,-20,30,0,45,300 --precision 3
