import csv

import numpy as np

import vantrel

# A tool fixed in the cell (a stationary spindle, say) whose tip the robot
# touches with a point of the part it holds: the same flange poses, read the
# other way round.
with open("examples/tool_point_8.csv", encoding="ascii") as file:
    poses = np.array([[float(v) for v in row[1:]] for row in list(csv.reader(file))[1:]])

result = vantrel.tool_point(poses, fixed_tool=True)
print("tool point in space:", result.tool.round(3), "1 sigma:", result.sigma.round(3))
print("part point in the flange:", result.fixed_point.round(3))
print(f"rms {result.rms:.4f}  fixed tool: {result.fixed_tool}")
