import warnings

import numpy as np

import vantrel


def show(values, decimals=3):
    return ", ".join(f"{v:.{decimals}f}" for v in np.round(np.asarray(values, float), decimals) + 0.0)


# Flange in base for each pose, and the camera's view of the target (target in
# camera) as a pose estimate gives it: x, y, z in metres, the rotation vector in radians.
robot = np.loadtxt("examples/hand_eye_robot.csv", delimiter=",", skiprows=1)
views = np.loadtxt("examples/hand_eye_camera.csv", delimiter=",", skiprows=1)

result = vantrel.hand_eye(robot, views, mount="hand", form="rotation-vector", scale=1000)
print(f"{result.camera_direction}: {show(result.camera)}")
print(f"{result.target_direction}: {show(result.target)}")
print(f"1 sigma of the camera: {show(result.sigma[0])}")
print(f"rms {result.rms_length:.3f} mm, {result.rms_degrees:.3f} degrees; caveats: {result.caveats}")

# Turns about the base's z axis only: the camera's height is named as undetermined.
turns = np.array([(800 + a, 2 * a, 500, a, 0, 180) for a in (0.0, 40.0, -35.0, 80.0)])
camera = vantrel.to_matrix((40, -30, 90, 0, 5, 170))
target = vantrel.to_matrix((900, 100, 0, 90, 0, 10))
seen = np.array([np.linalg.inv(camera) @ np.linalg.inv(f) @ target for f in vantrel.to_matrix(turns)])
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    free = vantrel.hand_eye(turns, seen, form="matrix")
print(f"warning {caught[0].message.code}: {caught[0].message}")
print(f"{free.undetermined[0].name}: camera axis {show(free.undetermined[0].camera_axis, 6)}")
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    given = vantrel.hand_eye(turns, seen, form="matrix", axis_value=90)
print(f"given the height: {show(given.camera, 6)}")
