import math
import warnings

import vantrel

with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    pose = vantrel.shift_in_base((100, 0, 0, math.nan, 0, 0), (10, 0, 0, 0, 0, 0))
print(pose.x)
for warning in caught:
    print(warning.category.__name__, warning.message.code, warning.message)
    print("original:", warning.message.original)

# Degenerate taught points: the result says so, and a warning tells why.
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    frame = vantrel.base_from_points((0, 0, 0), (100, 0, 0), (200, 0, 0))
print(frame.degenerate, [str(w.message) for w in caught])

# Or make every report an exception.
warnings.simplefilter("error", vantrel.VantrelWarning)
try:
    vantrel.shift_in_tool((0, 0, 0, math.inf, 0, 0), (0, 0, 0, 0, 0, 0))
except vantrel.VantrelWarning as error:
    print("raised:", error)
