vantrel axis-angles examples/arm.json --target 1000,0,800,0,90,0 --all --json | python3 -c '
import json, sys
for solution in json.load(sys.stdin)["solutions"]:
    if solution["reachable"]:
        print(solution["configuration"], [round(axis["angle"], 1) for axis in solution["axes"]],
              "within limits" if solution["withinLimits"] else "outside")
    else:
        print(solution["configuration"], "out of reach")
'
