import vantrel

arm = vantrel.Arm.from_json("examples/arm.json")
check = vantrel.check_move(arm, (1000, 0, 800, 0, 90, 0), (1000, 0, 660, 0, 90, 0))
print(check.ok, check.cause, f"A{check.axis}", check.limit, "upper" if check.upper else "lower")
print(f"fraction {check.fraction:.4f}, {len(check.axes)} samples, A2 at the last {check.axes[-1, 1]:.3f}")

j = vantrel.jacobian(arm, check.end_axes)
print(j.matrix.shape, f"wrist {j.wrist:.3f} deg, shoulder {j.shoulder:.1f} mm")
