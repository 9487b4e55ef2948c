#pragma once

// Synthetic hand-eye cells: a true camera and target, robot poses, and the
// camera's views of the target computed from them with the library's frame
// algebra, optionally disturbed. Shared by the hand-eye tests and the
// comparison with OpenCV.

#include <cmath>
#include <random>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/vector.h"
#include "solvers/hand_eye.h"

namespace vantrel {
namespace testing {

struct HandEyeCell {
  HandEyeMount mount = HandEyeMount::kEyeInHand;
  Frame camera;  // camera in flange (eye in hand) or camera in base (eye to hand)
  Frame target;  // target in base (eye in hand) or target in flange (eye to hand)
  std::vector<Pose> robotPoses;     // flange in base
  std::vector<Frame> observations;  // target in camera
};

inline Frame Product(const Frame& a, const Frame& b) { return Frame(Matrix(a) * Matrix(b)); }

// A rotation by up to maxDegrees about a uniformly random axis, moved to origin.
inline Frame RandomRigid(std::mt19937_64& random, double maxDegrees, double x, double y, double z) {
  std::normal_distribution<double> normal(0.0, 1.0);
  std::uniform_real_distribution<double> angle(-maxDegrees, maxDegrees);
  Vector axis(3);
  for (int k = 1; k <= 3; ++k) axis[k] = normal(random);
  Frame f(axis, angle(random));
  f[1][4] = x;
  f[2][4] = y;
  f[3][4] = z;
  return f;
}

// The view of the target from the camera for a flange pose.
inline Frame TargetInCamera(HandEyeMount mount, const Frame& camera, const Frame& target, const Pose& flange) {
  const Frame flangeInBase(flange);
  if (mount == HandEyeMount::kEyeInHand)
    return Product(Product(camera.Inverse(), flangeInBase.Inverse()), target);
  return Product(Product(camera.Inverse(), flangeInBase), target);
}

// Disturbs a rigid transform: rotation on its own side by a rotation vector
// of σ radians per component, translation by σ per component.
inline Frame Disturbed(std::mt19937_64& random, const Frame& f, double sigmaRadians, double sigmaLength) {
  std::normal_distribution<double> normal(0.0, 1.0);
  Vector phi(3);
  for (int k = 1; k <= 3; ++k) phi[k] = sigmaRadians * normal(random);
  const double angle = phi.Norm();
  Frame result = f;
  if (angle > 0.0) {
    const Frame turn(phi, angle * 57.29577950560105);
    result = Product(f, turn);
    for (int k = 1; k <= 3; ++k) result[k][4] = f[k][4];
  }
  for (int k = 1; k <= 3; ++k) result[k][4] += sigmaLength * normal(random);
  return result;
}

struct CellRecipe {
  HandEyeMount mount = HandEyeMount::kEyeInHand;
  int poses = 20;
  double maxDegrees = 180.0;  // each flange orientation: A, C up to ±this, B up to ±min(this, 85)
  bool aboutOneAxis = false;  // only A turns (a SCARA-like cell)
  double noiseDegrees = 0.0;  // observation rotation noise per component
  double noiseLength = 0.0;   // observation translation noise per component
};

inline HandEyeCell MakeCell(std::mt19937_64& random, const CellRecipe& recipe) {
  HandEyeCell cell;
  cell.mount = recipe.mount;
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  if (recipe.mount == HandEyeMount::kEyeInHand) {
    cell.camera = RandomRigid(random, 180.0, 40.0 + 20.0 * unit(random), -30.0, 90.0 + 20.0 * unit(random));
    cell.target = RandomRigid(random, 180.0, 900.0, 150.0 * unit(random), 50.0);
  } else {
    cell.camera = RandomRigid(random, 180.0, 600.0, -400.0, 1500.0 + 100.0 * unit(random));
    cell.target = RandomRigid(random, 180.0, 20.0 * unit(random), 30.0, 120.0);
  }
  const double b = std::fmin(recipe.maxDegrees, 85.0);
  for (int i = 0; i < recipe.poses; ++i) {
    Pose p(800.0 + 300.0 * unit(random), 300.0 * unit(random), 600.0 + 200.0 * unit(random),
           recipe.maxDegrees * unit(random), b * unit(random), recipe.maxDegrees * unit(random));
    if (recipe.aboutOneAxis) p.B = p.C = 0.0;
    cell.robotPoses.push_back(p);
    Frame view = TargetInCamera(recipe.mount, cell.camera, cell.target, p);
    if (recipe.noiseDegrees > 0.0 || recipe.noiseLength > 0.0)
      view = Disturbed(random, view, recipe.noiseDegrees / 57.29577950560105, recipe.noiseLength);
    cell.observations.push_back(view);
  }
  return cell;
}

// The angle between the rotation blocks in degrees, from the Frobenius norm
// of their difference (accurate for small angles, where an arc cosine is not).
inline double AngleBetweenDegrees(const Frame& a, const Frame& b) {
  double sum = 0.0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) sum += (a[i][j] - b[i][j]) * (a[i][j] - b[i][j]);
  return 2.0 * std::asin(std::fmin(1.0, std::sqrt(sum / 8.0))) * 57.29577950560105;
}

inline double DistanceBetween(const Frame& a, const Frame& b) {
  double sum = 0.0;
  for (int i = 1; i <= 3; ++i) sum += (a[i][4] - b[i][4]) * (a[i][4] - b[i][4]);
  return std::sqrt(sum);
}

}  // namespace testing
}  // namespace vantrel
