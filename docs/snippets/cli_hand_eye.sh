vantrel hand-eye --robot examples/hand_eye_robot.csv --camera examples/hand_eye_camera.csv --mount hand \
  --scale 1000 --precision 3
