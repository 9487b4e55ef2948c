import vantrel

arm = vantrel.Arm.from_json("examples/arm.json")
print(arm.upper_arm_length, arm.tool)

result = vantrel.axis_angles(arm, (1000, 0, 800, 0, 90, 0), configuration=0)
print(result.reachable, result.within_limits)
print(" ".join(f"{a:.3f}" for a in result.axes))
# And back: the tool pose for these axis angles.
print(" ".join(f"{v:.3f}" for v in vantrel.forward(arm, result.axes)))

# Several targets at once: one row each; not a number where out of reach.
many = vantrel.axis_angles(arm, [(1000, 0, 800, 0, 90, 0), (5000, 0, 0, 0, 0, 0)])
print(many.reachable, many.axes[1])

# All eight configurations, and the admissible one nearest to the current axes.
target = (800, 300, 600, 30, 120, -20)
solutions = vantrel.all_axis_angles(arm, target)
print(solutions.within_limits)
nearest = vantrel.nearest_axis_angles(arm, target, current_axes=(170, -110, -10, -30, -90, 170))
print(nearest.configuration, " ".join(f"{a:.3f}" for a in nearest.axes))
