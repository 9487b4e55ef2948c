vantrel axis-angles examples/arm.json --target 1000,0,800,0,90,0 --precision 3
