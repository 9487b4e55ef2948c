#pragma once

// Synthetic calibration cells: a flange about 1.5 m from the base touching
// one fixed point with a tool of 50 to 400 mm from many orientations, the
// taught poses disturbed by position and angle noise, and the least-squares
// optimum of the same poses computed with Eigen, apart from the library.

#include <Eigen/Dense>
#include <cmath>
#include <random>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"

namespace vantrel {
namespace testing {

struct Cell {
  Eigen::Vector3d tool;   // in flange coordinates
  Eigen::Vector3d fixed;  // in base coordinates
  std::vector<Pose> poses;
};

inline Eigen::Matrix3d RotationOf(const Pose& pose) {
  const Frame f(pose);
  Eigen::Matrix3d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r(i, j) = f[i + 1][j + 1];
  return r;
}

inline Eigen::Vector3d PositionOf(const Pose& pose) { return Eigen::Vector3d(pose.X, pose.Y, pose.Z); }

// Orientations spread by up to `spread` degrees about a tool-down
// orientation; positions so that the tool lands on the fixed point, then
// noise of positionNoise (length, per coordinate) and angleNoise (degrees,
// per angle) added to the taught values.
inline Cell MakeCell(std::mt19937_64& random, int count, double spread, double positionNoise, double angleNoise) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  Cell cell;
  const double length = 50.0 + 350.0 * (0.5 + 0.5 * unit(random));
  cell.tool = Eigen::Vector3d(0.2 * length * unit(random), 0.2 * length * unit(random), length);
  const double azimuth = 3.0 * unit(random);
  cell.fixed = Eigen::Vector3d(1200.0 * std::cos(azimuth), 1200.0 * std::sin(azimuth), 300.0 + 200.0 * unit(random));
  for (int i = 0; i < count; ++i) {
    Pose pose(0, 0, 0, 180.0 * unit(random), spread * unit(random), 180.0 + spread * unit(random));
    const Eigen::Vector3d position = cell.fixed - RotationOf(pose) * cell.tool;
    pose.X = position.x() + positionNoise * normal(random);
    pose.Y = position.y() + positionNoise * normal(random);
    pose.Z = position.z() + positionNoise * normal(random);
    pose.A += angleNoise * normal(random);
    pose.B += angleNoise * normal(random);
    pose.C += angleNoise * normal(random);
    cell.poses.push_back(pose);
  }
  return cell;
}

// The least-squares solution (t, f) of R_i·t − f = −p_i over all 3N
// equations, with Eigen's complete orthogonal decomposition of the full
// system, and what follows from it.
struct ReferenceToolPoint {
  Eigen::Vector3d tool;
  Eigen::Vector3d fixed;
  Eigen::MatrixXd residuals;  // 3 × N, R_i·t + p_i − f
  Eigen::VectorXd sigma;      // 6: t, then f
  double condition = 0.0;     // of the centred 3N × 3 system
  double positionNoise = 0.0;
  double angleNoise = 0.0;  // radians
};

inline ReferenceToolPoint SolveToolPointWithEigen(const std::vector<Pose>& poses) {
  const int n = static_cast<int>(poses.size());
  Eigen::MatrixXd A(3 * n, 6);
  Eigen::VectorXd b(3 * n);
  for (int i = 0; i < n; ++i) {
    A.block<3, 3>(3 * i, 0) = RotationOf(poses[i]);
    A.block<3, 3>(3 * i, 3) = -Eigen::Matrix3d::Identity();
    b.segment<3>(3 * i) = -PositionOf(poses[i]);
  }
  const Eigen::VectorXd x = A.completeOrthogonalDecomposition().solve(b);
  ReferenceToolPoint ref;
  ref.tool = x.head<3>();
  ref.fixed = x.tail<3>();
  ref.residuals.resize(3, n);
  for (int i = 0; i < n; ++i) ref.residuals.col(i) = RotationOf(poses[i]) * ref.tool + PositionOf(poses[i]) - ref.fixed;
  // Noise of positions (σp² per coordinate) and of angles (σθ² per turn
  // axis): pose i's errors have the covariance σp²·I + σθ²·D_i, D_i = |t|²·I −
  // w·wᵀ with w = R_i·t. The two are found from the expectations of Σ|r|²
  // and Σ rᵀ·D·r under the hat matrix H, the covariance of (t, f) follows.
  const Eigen::MatrixXd P = (A.transpose() * A).inverse();
  const Eigen::MatrixXd H = A * P * A.transpose();
  const Eigen::MatrixXd I = Eigen::MatrixXd::Identity(3 * n, 3 * n);
  Eigen::MatrixXd D = Eigen::MatrixXd::Zero(3 * n, 3 * n);
  for (int i = 0; i < n; ++i) {
    const Eigen::Vector3d w = RotationOf(poses[i]) * ref.tool;
    D.block<3, 3>(3 * i, 3 * i) = ref.tool.squaredNorm() * Eigen::Matrix3d::Identity() - w * w.transpose();
  }
  Eigen::VectorXd r(3 * n);
  for (int i = 0; i < n; ++i) r.segment<3>(3 * i) = ref.residuals.col(i);
  Eigen::Matrix2d a;
  a(0, 0) = (I - H).trace();
  a(0, 1) = ((I - H) * D).trace();
  a(1, 0) = (D * (I - H)).trace();
  a(1, 1) = (D * (I - H) * D * (I - H)).trace();
  Eigen::Vector2d variances = a.fullPivLu().solve(Eigen::Vector2d(r.squaredNorm(), r.dot(D * r)));
  if (variances(1) < 0.0) variances = Eigen::Vector2d(r.squaredNorm() / a(0, 0), 0.0);
  if (variances(0) < 0.0) variances = Eigen::Vector2d(0.0, r.squaredNorm() / a(0, 1));
  ref.positionNoise = std::sqrt(variances(0));
  ref.angleNoise = std::sqrt(variances(1));
  const Eigen::MatrixXd V = variances(0) * I + variances(1) * D;
  const Eigen::MatrixXd covariance = P * A.transpose() * V * A * P;
  ref.sigma = covariance.diagonal().cwiseSqrt();
  Eigen::Matrix3d mean = Eigen::Matrix3d::Zero();
  for (int i = 0; i < n; ++i) mean += RotationOf(poses[i]) / n;
  Eigen::MatrixXd centred(3 * n, 3);
  for (int i = 0; i < n; ++i) centred.block<3, 3>(3 * i, 0) = RotationOf(poses[i]) - mean;
  const Eigen::VectorXd singular = Eigen::JacobiSVD<Eigen::MatrixXd>(centred).singularValues();
  ref.condition = singular(0) / singular(2);
  return ref;
}

}  // namespace testing
}  // namespace vantrel
