import numpy as np

import vantrel

reference = np.array([(0, 0, 0), (500, 0, 0), (0, 400, 0), (0, 0, 300), (250, 200, 150)], dtype=float)
# The same points measured in a system shifted by 10 along x, one of them off by 0.3.
measured = reference - (10, 0, 0)
measured[4] += (0, 0.3, 0)

fit = vantrel.best_fit(reference, measured, threshold=0.1)
print("pose:", " ".join(f"{v:.3f}" for v in fit.pose))
print("before:", fit.before.round(3))
print("after: ", fit.after.round(3))
print("within 0.1:", fit.within_threshold)

# The least-squares optimum in closed form, without start value or iteration.
optimum = vantrel.best_fit(reference, measured, method="closed-form")
print("closed form:", " ".join(f"{v:.3f}" for v in optimum.pose))

# The pair that is off left out: its distance after is a prediction.
left = vantrel.best_fit(reference, measured, method="closed-form", left_out=[4])
print("left out:", left.after.round(3), "counted:", left.counted.tolist())
print("rms:", round(left.rms, 6), "1 sigma x, y, z:", (left.sigma.round(6) + 0.0).tolist())

flange_poses = [(500, 0, -100, 0, 0, 0), (450, 0, -86.60254037844386, 0, 30, 0),
                (500, 50, -86.60254037844386, 0, 0, 30), (500, -50, -86.60254037844386, 90, 30, 0)]
tip = vantrel.tool_point(flange_poses)
print("tool point:", (tip.point.round(6) + 0.0).tolist(), "determined:", tip.determined)
