import vantrel

pose = vantrel.Pose(100, 0, 0, 90, 0, 0)
offset = (10, 0, 0, 0, 0, 0)

print(vantrel.shift_in_base(pose, offset))
print(vantrel.shift_in_tool(pose, offset, tcp=True).x)
print(vantrel.shift_in_world((100, 0, 0, 0, 0, 0), offset, base_in_world=(0, 0, 0, 90, 0, 0)).y)
