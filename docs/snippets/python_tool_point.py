import csv
import warnings

import numpy as np

import vantrel

with open("examples/tool_point_8.csv", encoding="ascii") as file:
    rows = list(csv.reader(file))[1:]
labels = [row[0] for row in rows]
poses = np.array([[float(v) for v in row[1:]] for row in rows])

result = vantrel.tool_point(poses)
print("tool:", result.tool.round(3), "1 sigma:", result.sigma.round(3))
print("fixed point:", result.fixed_point.round(3))
print(f"rms {result.rms:.4f}  max {result.max:.4f}  spread {result.spread:.1f} degrees")
worst = int(np.argmax(result.leave_one_out))
print(f"largest leave-one-out error: {labels[worst]} {result.leave_one_out[worst]:.4f}")

# Turns about one axis only leave the tool free along it.
about_z = [(500, 0, 200, a, 0, 0) for a in (0, 40, 80, 120, 160)]
free = vantrel.tool_point(about_z)
print("determined:", free.determined, "free along:", free.undetermined.round(6) + 0.0)

# A tilt of half a degree: an answer with a warning.
weak = [(500, 0, 200, a, 0, 0) for a in (0, 40, 80, 120)] + [(500, 0, 200, 160, 0.5, 0)]
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    flagged = vantrel.tool_point(weak)
print("poorly determined:", flagged.poorly_determined, "warning:", str(caught[0].message)[:48])
