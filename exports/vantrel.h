/** @file
 * The C interface of the Vantrel library: four functions that shift a robot
 * pose or measure a base frame from three taught positions, and one that
 * routes the library's reports to the host (ordinals 1 to 5); then the
 * operations of the toolkit, each returning a status (ordinals 6 on). A pose crosses the interface as
 * six doubles X, Y, Z (the caller's length unit) and A, B, C (degrees,
 * R = Rz(A)·Ry(B)·Rx(C)). Results are written through six pointers in the
 * order X, Y, Z, A, B, C; every input is read before the first result is
 * written, so the pointers may designate the caller's own pose variables.
 * A null pointer is reported and nothing is written. */
#ifndef VANTREL_EXPORTS_VANTREL_H
#define VANTREL_EXPORTS_VANTREL_H

/** The calling convention of every function and of the message handler:
 * standard-call on 32-bit Windows, the platform's default elsewhere. */
#if defined(_WIN32) && !defined(_WIN64)
#define VANTREL_CALL __stdcall
#else
#define VANTREL_CALL
#endif

/** How the functions are declared: imported from the DLL on Windows, with
 * default visibility elsewhere. On Windows the module definition file
 * exports the undecorated names, so the library itself needs no dllexport.
 * A program that takes them from the static toolkit instead defines
 * VANTREL_STATIC (the CMake target Vantrel::toolkit does). */
#if defined(_WIN32)
#if defined(VANTREL_BUILDING_LIBRARY) || defined(VANTREL_STATIC)
#define VANTREL_API
#else
#define VANTREL_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VANTREL_API __attribute__((visibility("default")))
#else
#define VANTREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** Shifts the pose *x..*c by the offset S = (sx, sy, sz, sa, sb, sc) given in
 * base coordinates: S * P. mode 1 treats the pose as inverted ("TCP" form):
 * inv(S * inv(P)). Any other mode is the direct form. Ordinal 1. */
VANTREL_API void VANTREL_CALL ShiftInBase(int mode, double sx, double sy, double sz, double sa, double sb,
                                          double sc, double* x, double* y, double* z, double* a, double* b,
                                          double* c);

/** Shifts the pose by the offset S given in the pose's own tool coordinates:
 * P * S, or inv(inv(P) * S) for mode 1. Ordinal 2. */
VANTREL_API void VANTREL_CALL ShiftInTool(int mode, double sx, double sy, double sz, double sa, double sb,
                                          double sc, double* x, double* y, double* z, double* a, double* b,
                                          double* c);

/** Shifts the pose, given in the base W = (wx..wc) whose position in the world
 * is known, by the offset S = (sx..sc) given in world coordinates:
 * inv(W) * (S * (W * P)), or the same with P inverted before and the result
 * inverted after for mode 1. Ordinal 3. */
VANTREL_API void VANTREL_CALL ShiftInWorld(int mode, double wx, double wy, double wz, double wa, double wb,
                                           double wc, double sx, double sy, double sz, double sa, double sb,
                                           double sc, double* x, double* y, double* z, double* a, double* b,
                                           double* c);

/** Measures a base frame from three taught poses: the origin (ox, oy, oz), a
 * point on the positive X axis (px, py, pz) and a point in the XY plane on the
 * positive Y side (qx, qy, qz). The angles of the three poses are ignored.
 * Writes the base as a pose in the coordinates of the taught positions; the
 * six result pointers are written only. Ordinal 4. */
VANTREL_API void VANTREL_CALL VBInterface(double ox, double oy, double oz, double oa, double ob, double oc,
                                          double px, double py, double pz, double pa, double pb, double pc,
                                          double qx, double qy, double qz, double qa, double qb, double qc,
                                          double* x, double* y, double* z, double* a, double* b, double* c);

/** Receives one report of the library: its German text in UTF-8, ended by a
 * zero byte and valid only during the call, and the context the host gave.
 * It may be called from several threads at once. An exception that leaves
 * it is dropped only where host and library share one unwinder (Linux,
 * 64-bit MinGW-w64); elsewhere it must return. */
typedef void(VANTREL_CALL* VantrelMessageHandler)(const char* utf8Text, void* context);

/** Sends every report of the library to handler, with context, instead of
 * the message box (Windows) or standard error (elsewhere); NULL restores
 * that default. It may be called while other threads call the library; a
 * report already on its way may still reach the previous handler. Ordinal 5. */
VANTREL_API void VANTREL_CALL VantrelSetMessageHandler(VantrelMessageHandler handler, void* context);

/** What the functions from ordinal 6 on return. */
enum VantrelStatus {
  VANTREL_ANSWERED = 0,      /**< The outputs hold the answer. */
  VANTREL_CAVEAT = 1,        /**< The outputs hold an answer with a caveat that a report names. */
  VANTREL_NO_ANSWER = -1,    /**< The geometry gives no answer; the outputs are set to not-a-number. */
  VANTREL_BAD_ARGUMENT = -2  /**< A null pointer, a count out of range or a value that is not finite: nothing written. */
};

/* The functions below (ordinals 6 on) return a VantrelStatus. They read every
 * input before they write an output, never write to standard output and
 * never open a window: their reports go to the handler of
 * VantrelSetReportHandler or VantrelSetMessageHandler when one is set and are
 * dropped otherwise. A pose is double[6] (X, Y, Z, A, B, C), a point
 * double[3], a 4x4 matrix double[16] row by row, an arm double[36]: the six
 * lengths shoulderOffset, upperArmLength, forearmOffset, forearmLength,
 * flangeDistance, shoulderHeight; the six upper limits; the six lower limits;
 * the root, base and tool poses. An arm with a value that is not finite, a
 * negative shoulderOffset, upperArmLength, forearmLength or flangeDistance,
 * or a lower limit above its upper one is refused (-2, report 611, 612 or
 * 613). Axis values are double[6] in degrees. */

/** result = left * right: the pose right given relative to left, in left's
 * reference (the toolkit's pose product). Ordinal 6. */
VANTREL_API int VANTREL_CALL VantrelComposePoses(const double* left, const double* right, double* result);

/** result = the inverse of pose. Ordinal 7. */
VANTREL_API int VANTREL_CALL VantrelInvertPose(const double* pose, double* result);

/** result[3k..3k+2] = points[3k..3k+2], given in the frame pose describes, in
 * pose's reference, for k = 0 to count - 1; count 0 to 100000000. Ordinal 8. */
VANTREL_API int VANTREL_CALL VantrelTransformPoints(const double* pose, int count, const double* points,
                                                    double* result);

/** The homogeneous 4x4 matrix of the pose, row by row. Ordinal 9. */
VANTREL_API int VANTREL_CALL VantrelPoseToMatrix(const double* pose, double* matrix);

/** The pose of a rigid transformation given row by row; bad argument (-2)
 * unless the last row is 0 0 0 1 and the rotation block is orthonormal
 * within 1e-5 with a positive determinant (report 614; the rotation forms of
 * VantrelConvertPoses take 1e-6). Ordinal 10. */
VANTREL_API int VANTREL_CALL VantrelMatrixToPose(const double* matrix, double* pose);

/** The base of origin, a point on its positive X axis and one in its XY plane,
 * the numbers of VBInterface; 1 when the points span no plane, -1 when the
 * point on X lies at the origin. Ordinal 11. */
VANTREL_API int VANTREL_CALL VantrelBaseFromPoints(const double* origin, const double* onX, const double* inXY,
                                                   double* base);

/** The rigid transformation that maps measured[k] onto reference[k] (count
 * points of 3 doubles each): method 0 the library's fit (count 4 or more),
 * 1 the closed-form optimum (3 or more); count at most 10000000. Writes the
 * pose, the distance of each pair after the fit (distancesAfter may be
 * NULL) and their root mean square. 1 when the pairs span no plane. Ordinal 12. */
VANTREL_API int VANTREL_CALL VantrelBestFit(int method, int count, const double* measured, const double* reference,
                                            double* pose, double* distancesAfter, double* rms);

/** The tool point from count flange poses (count 4 to 10000000) that touch
 * one fixed point: tool in flange coordinates, fixedPoint where it stays (the
 * mean over the poses) and rms the root mean square distance from it. Four
 * poses give the four-pose method's point, more the least-squares fit over
 * all of them. -1 when the orientations do not determine it or the result is
 * not finite, 1 when they determine it poorly (spread below 15 degrees about
 * some direction) or a pose equals an earlier one value for value (reports
 * 695 and 696: its evidence counts twice). Ordinal 13. */
VANTREL_API int VANTREL_CALL VantrelToolPoint(int count, const double* flangePoses, double* tool, double* fixedPoint,
                                              double* rms);

/** The axes that bring the arm's tool to target (in the base) in
 * configuration 0 to 7; 1 when an axis is outside its limits, -1 out of
 * reach. Ordinal 14. */
VANTREL_API int VANTREL_CALL VantrelAxisAngles(const double* arm, const double* target, int configuration,
                                               double* axes);

/** The axes of all eight configurations (axes 8 x 6, configuration c in row
 * c) and each one's status (0 within the limits, 1 outside them, -1 out of
 * reach). Returns 0 when one is within the limits, 1 when only others are
 * reachable, -1 when none is. Ordinal 15. */
VANTREL_API int VANTREL_CALL VantrelAllAxisAngles(const double* arm, const double* target, double* axes, int* status);

/** The reachable solution within the limits nearest to current (the smallest
 * largest single-axis move); turns 1 lets each axis move by whole turns, 0
 * not. Writes its axes and configuration (-1 when none); -1 when none is
 * admissible. Ordinal 16. */
VANTREL_API int VANTREL_CALL VantrelNearestAxisAngles(const double* arm, const double* target, const double* current,
                                                      int turns, double* axes, int* configuration);

/** The tool pose in the base for the axes. Ordinal 17. */
VANTREL_API int VANTREL_CALL VantrelForward(const double* arm, const double* axes, double* pose);

/** VantrelToolPoint with the figures that say how far to trust the result.
 * Below poorSpreadDegrees of spread about some direction (0 to 180; 15 is
 * the usual value), or with a pose given twice (reports 695 and 696), the
 * answer has a caveat (1). figures[12]: 0 rms, 1 max of the
 * residual lengths, 2 condition, 3 spread in degrees about the weakest
 * direction, 4..6 the 1-sigma of tool x, y, z, 7..9 that of fixedPoint, 10
 * the four-pose quality (NaN for more poses), 11 the number of undetermined
 * directions. residuals[4 * count] (NULL allowed): per pose where the tool
 * lands less fixedPoint, x, y, z and length; leaveOneOut[count] (NULL
 * allowed): per pose that length under the fit of the other poses;
 * undetermined[9] (NULL allowed): up to three unit directions in flange
 * coordinates along which the orientations leave the tool free, NaN after
 * the last. With -1 every output is NaN except figures 2, 3, 11 and the
 * directions. Ordinal 70. */
VANTREL_API int VANTREL_CALL VantrelToolPointReport(int count, const double* flangePoses, double poorSpreadDegrees,
                                                    double* tool, double* fixedPoint, double* figures,
                                                    double* residuals, double* leaveOneOut, double* undetermined);

/** VantrelBestFit with weights, pairs left out and the figures that say how
 * far to trust the result. weights[count] (NULL for 1 everywhere): finite,
 * at least 0, not all 0; method 0 takes only weights of 1. leftOut: the
 * 0-based indices of leftOutCount pairs left out of the fit (NULL when 0);
 * at least 4 (method 0) or 3 (method 1) pairs must count. Pairs counted are
 * judged against threshold (finite, at least 0); below poorSpreadDegrees of
 * spread of the measured points (0 judges nothing, 15 is a sound value) the
 * answer has a caveat (1). figures[17]: 0 rms (weighted: sqrt(sum w*d^2 /
 * sum w) over the pairs counted), 1 the closed-form optimum's rms, 2 max, 3
 * condition, 4 spread in degrees about the weakest axis, 5..7 the 1-sigma
 * of X, Y, Z, 8..10 of A, B, C in degrees, 11..13 of the turn about the
 * fitted x, y, z axes in degrees, 14 the number of undetermined axes, 15
 * the pairs counted, 16 1 when every pair counted is within threshold, else
 * 0. residuals[4 * count] (NULL allowed): per pair the transformed measured
 * point less the reference point, x, y, z and length (for a pair left out a
 * prediction); leaveOneOut[count] (NULL allowed): per pair its length under
 * the closed-form fit of the other pairs counted; undetermined[9] (NULL
 * allowed): up to three unit turn axes the pairs leave free, NaN after the
 * last. With -1 every output is NaN except figures 3, 4, 14, 15 and the
 * axes; with -2 nothing is written. Ordinal 71. */
VANTREL_API int VANTREL_CALL VantrelBestFitReport(int method, int count, const double* measured,
                                                  const double* reference, const double* weights, int leftOutCount,
                                                  const int* leftOut, double threshold, double poorSpreadDegrees,
                                                  double* pose, double* figures, double* residuals,
                                                  double* leaveOneOut, double* undetermined);

/** The English text of a status ("answered", "answered with a caveat", "no
 * answer", "bad argument"), "unknown status" for other values. Ordinal 18. */
VANTREL_API const char* VANTREL_CALL VantrelStatusText(int status);

/** The library's version, for example "0.1.0". Ordinal 19. */
VANTREL_API const char* VANTREL_CALL VantrelVersion(void);

/** The language of every report text handed to a handler or shown by
 * default: "de" (the default, the library's own texts) or "en". Returns 0,
 * or -2 for another value (nothing changed). Ordinal 20. */
VANTREL_API int VANTREL_CALL VantrelSetMessageLanguage(const char* language);

/** Receives one report: its stable number (listed in the documentation), its
 * text in UTF-8 in the language set, valid only during the call, and the
 * context the host gave. Called as VantrelMessageHandler is. */
typedef void(VANTREL_CALL* VantrelReportHandler)(int code, const char* utf8Text, void* context);

/** Sends every report of the library to handler, with context, as
 * VantrelSetMessageHandler does (the two share one place: setting one
 * replaces the other); NULL restores the default. Ordinal 21. */
VANTREL_API void VANTREL_CALL VantrelSetReportHandler(VantrelReportHandler handler, void* context);

/* Hand-eye calibration (ordinals 40 and 41). Directions: "A in B" maps
 * coordinates in A to coordinates in B. robotPoses holds count poses, flange
 * in base (double[6] each); observations count views of the target by the
 * camera, target in camera, in form 0 rotation vector (x, y, z, rx, ry, rz,
 * radians: the tvec and rvec of a camera's pose estimate), 1 quaternion
 * (x, y, z, w, qx, qy, qz) or 2 a 4x4 matrix row by row (16 values). mount 0:
 * the camera on the flange, camera = camera in flange, target = target in
 * base; mount 1: the camera fixed, the target on the flange, camera = camera
 * in base, target = target in flange. lengthScale (> 0, at most 1e12)
 * multiplies the observations' translations into the poses' length unit
 * (1000 for metres against millimetres). hasAxisValue 1 gives axisValue (at
 * most 1e12 in size), the camera's coordinate along the common rotation axis
 * when all rotations are about parallel axes (otherwise not used, with a
 * report); 0 none. rotationWeight (at most 1e12): the length per radian that
 * weights rotation residuals in the cost, 0 the default (the root mean
 * square camera-to-target distance). outlierLength and
 * outlierDegrees (0 off) reject, one at a time, the worst pose whose residual
 * exceeds them. count 3 to 1000000. Writes camera[6] and target[6] as poses,
 * residuals[2 * count] per pose its length and degrees (may be NULL), rms[2]
 * their root mean square over the poses used (length, degrees) and sigma[12]
 * the 1 sigma of camera X..C then target X..C (infinite for a coordinate the
 * motions leave free). Returns 1 with a report for parallel rotation axes
 * (the translation along the common axis is undetermined), weak motions,
 * rejected outliers, a refinement that did not converge, residuals too
 * large for a real calibration (RMS beyond 5 degrees or a tenth of the
 * camera-to-target distance: likely wrong units, scale, order, mount or form
 * of the inputs) or a quaternion that was normalised; -1 for pure translations; -2
 * with a report for an observation that is no pose in its form, a value that
 * is not finite, a translation beyond 1e12 after lengthScale or a setting out
 * of range (named). */

/** AX = XB: the camera from the motions, then camera and target refined
 * together to the least-squares optimum over all poses. Ordinal 40. */
VANTREL_API int VANTREL_CALL VantrelHandEye(int mount, int form, int count, const double* robotPoses,
                                            const double* observations, double lengthScale, int hasAxisValue,
                                            double axisValue, double rotationWeight, double outlierLength,
                                            double outlierDegrees, double* camera, double* target,
                                            double* residuals, double* rms, double* sigma);

/** AX = ZB: camera and target from one simultaneous start, then the same
 * refinement, arguments and results as VantrelHandEye. Ordinal 41. */
VANTREL_API int VANTREL_CALL VantrelRobotWorldHandEye(int mount, int form, int count, const double* robotPoses,
                                                      const double* observations, double lengthScale,
                                                      int hasAxisValue, double axisValue, double rotationWeight,
                                                      double outlierLength, double outlierDegrees, double* camera,
                                                      double* target, double* residuals, double* rms,
                                                      double* sigma);
/* Poses in any rotation form, by name: "pose" (X, Y, Z, A, B, C, 6 values),
 * "matrix" (4x4 row by row, 16), "quaternion" (x, y, z, w, qx, qy, qz, 7),
 * "quaternion-xyzw" (x, y, z, qx, qy, qz, w, 7), "rotation-vector" (x, y, z,
 * rx, ry, rz in radians, 6), "euler-SEQ" in degrees and "euler-SEQ-rad" in
 * radians (x, y, z and three angles, 6), SEQ three of X, Y, Z (moving axes)
 * or of x, y, z (fixed axes), no two neighbours equal. An unknown or NULL
 * name, a NULL array, a negative count or one above 100000000 returns -2 and
 * writes nothing. */

/** The number of values one pose takes in the form: 16, 7 or 6; 0 for an
 * unknown or NULL name (nothing reported). Ordinal 22. */
VANTREL_API int VANTREL_CALL VantrelFormValueCount(const char* form);

/** Converts count poses stored one after another from the form source to the
 * form target: values holds count * VantrelFormValueCount(source) doubles,
 * result receives count * VantrelFormValueCount(target); the two must not
 * overlap. Returns 0; 1 when a quaternion's length differed from 1 by more
 * than 1e-6 (it was normalised); -1 when a pose is no rotation (a value not
 * finite, a quaternion of length 0, a matrix not orthonormal within 1e-6, a
 * reflection, a last row other than 0, 0, 0, 1): that pose is written as
 * not-a-number, the others are converted, and the first one's reason is
 * reported. Ordinal 23. */
VANTREL_API int VANTREL_CALL VantrelConvertPoses(const char* source, const char* target, int count,
                                                 const double* values, double* result);

/** The poses a fraction of the way from startPose to endPose (both in form): the
 * position linearly, the rotation along the shortest great arc; fraction 0
 * gives startPose and 1 gives endPose exactly. result receives count poses in form,
 * one for each of fractions[0 .. count). A pose that is no rotation, a
 * fraction that is not finite or one so large that a position is not finite
 * returns -2 and writes nothing. Ordinal 24. */
VANTREL_API int VANTREL_CALL VantrelInterpolatePoses(const char* form, const double* startPose, const double* endPose,
                                                     int count, const double* fractions, double* result);

/** The weighted mean of count poses in form (the chordal mean of the
 * rotations, the weighted mean of the positions), written to mean in form,
 * and the RMS spread of the poses about it in length and in degrees. weights
 * may be NULL (all 1). No poses, a pose that is no rotation, a negative or
 * not finite weight or weights summing to 0 return -2 and write nothing; 1
 * when several rotations are equally near (the mean is one of them).
 * Ordinal 25. */
VANTREL_API int VANTREL_CALL VantrelMeanPose(const char* form, int count, const double* poses,
                                             const double* weights, double* mean, double* rmsLength,
                                             double* rmsDegrees);

/** The distance of two poses in form: the length of the translation
 * difference and the rotation angle between them in degrees, in [0, 180]. A
 * pose that is no rotation returns -2 and writes nothing. Ordinal 26. */
VANTREL_API int VANTREL_CALL VantrelPoseDistance(const char* form, const double* a, const double* b,
                                                 double* length, double* degrees);
/* Move checks (ordinals 50 to 52). */

/** The 6 x 6 Jacobian of the tool pose at axes (degrees), row by row in
 * jacobian (36): rows 0 to 2 the tool point's velocity, rows 3 to 5 its
 * angular velocity, per radian of each axis (columns axes 1 to 6), in the
 * base frame (frame 0) or the tool frame (frame 1). Writes |det J| to
 * manipulability and to distances (4) how far the axes stand from the
 * singular positions: wrist (|A5| from 0 or 180), elbow stretched, elbow
 * folded (degrees of A3) and shoulder (the wrist point's distance from axis
 * 1). -2 for a value that is not finite or frame not 0 or 1. Ordinal 50. */
VANTREL_API int VANTREL_CALL VantrelJacobian(const double* arm, const double* axes, int frame, double* jacobian,
                                             double* manipulability, double* distances);

/** Checks a move. start: six axes (startConfiguration -1) or a tool pose in
 * the base solved in startConfiguration 0 to 7. kind 0: linear (the tool
 * point along the line, the orientation along the shortest arc), 1: axis
 * move; target: a pose (targetIsAxes 0) or six axes (targetIsAxes 1). options: NULL
 * for the defaults, or nine values: step length, step angle (degrees),
 * wrist, elbow and shoulder thresholds, the axis jump allowed per length and
 * per degree of tool turn, the limit tolerance (degrees), 1 to fail on a
 * change of configuration (0 not); a threshold of 0 turns its check off.
 * Writes result (16): passes (1 or 0), the first failing fraction (1 when it
 * passes), the cause (0 none, 1 out of reach, 2 axis limit, 3 configuration
 * change, 4 singularity, 5 axis jump), the axis (1 to 6, else 0), the limit
 * passed, 1 for the upper limit, the configuration followed and the other
 * one, the singularity (0 none, 1 wrist, 2 elbow stretched, 3 elbow folded,
 * 4 shoulder), the amount (the singularity's distance or the axis jump in
 * degrees) and the six axes where the move ended; the number of samples to
 * count and the first capacity of them to samples (capacity x 7: the
 * fraction, then the six axes). samples may be NULL when capacity is 0.
 * Returns 0 (passes or fails), -1 when the start is out of reach or the move
 * cannot be checked (report 650), -2 for a bad argument (start axes whose
 * tool pose is not finite: report 651). Ordinal 51. */
VANTREL_API int VANTREL_CALL VantrelCheckMove(const double* arm, const double* start, int startConfiguration,
                                              int kind, int targetIsAxes, const double* target,
                                              const double* options, double* result, double* samples, int capacity,
                                              int* count);

/** Checks the moveCount moves of a program (moveCount x 8: kind, targetIsAxes,
 * then six values, as for VantrelCheckMove), each from where the one before
 * ended, the first from start as for VantrelCheckMove. After a move that
 * fails the next starts from that move's target (its axes, or its pose solved
 * in the configuration the move followed, each axis turned nearest to where
 * the move last passed); the program stops after a failing move whose target
 * is out of reach in that configuration or beyond a limit. Writes the
 * results (16 each, as VantrelCheckMove) of the moves checked to results
 * (moveCount x 16) and their number to checked.
 * Returns 0 (every move passes, or one fails), -1 when a move cannot be
 * checked (its row not-a-number, report 650 with its row; the moves before it
 * are written and counted), -2 for a bad argument (moveCount from 0 to
 * 1,000,000; start axes as for VantrelCheckMove). Ordinal 52. */
VANTREL_API int VANTREL_CALL VantrelCheckProgram(const double* arm, const double* start, int startConfiguration,
                                                 const double* moves, int moveCount, const double* options,
                                                 double* results, int* checked);

/** The base from its origin, onXCount points on its positive X axis and
 * inXYCount points in its XY plane on the positive Y side (x, y, z each,
 * counts 1 to 10000000), by least squares: the X axis the line through the
 * origin closest to the X points, the XY plane the plane through that line
 * closest to the XY points; one point in each gives VantrelBaseFromPoints's
 * base within rounding. Writes base[6] and figures[15]: 0 rms and 1 max of
 * the residual lengths, 2 condition, 3 spread in degrees (the angle at the
 * origin between the X line and the XY points), 4..6 the 1-sigma of the
 * origin's x, y, z, 7..9 that of A, B, C in degrees (infinite for A and C
 * within 0.01 degrees of B = +-90), 10..12 that of the turn about the base's
 * own X, Y, Z in degrees, 13 squareness (90 degrees less the angle between
 * the X line and the normal of the XY points' plane; NaN for fewer than two
 * XY points or points on one line), 14 the number of undetermined turn axes.
 * The sigmas are NaN with one point in each list (no redundancy).
 * residuals[4 * (onXCount + inXYCount)] (NULL allowed): per point, the X
 * points first, its offset from the X line or from the XY plane, x, y, z and
 * length; leaveOneOut[onXCount + inXYCount] (NULL allowed): per point that
 * length under the fit of the other points (NaN when its list has no other
 * point); undetermined[9] (NULL allowed): up to three unit turn axes in the
 * points' coordinates that the points leave free, NaN after the last.
 * Returns 1 when the spread is below poorSpreadDegrees (0 to 180; 15 is the
 * usual value), the directions are off square by more than
 * squarenessDegrees (0 to 90; 1 is the usual value) or a point lies on the
 * negative side of its axis (an X point behind the origin, an XY point on
 * the negative Y side: reports 690 and 691 name the first ten of each list
 * by their 1-based number, 692 counts the rest); -1 when the points do not
 * determine the base, when a list has as many points on the negative side
 * as on the positive one (the sense of its axis is ambiguous: reports 693,
 * 694) or the base is not finite (every output NaN except figures 2, 3, 13,
 * 14 and the directions); -2 for a bad argument (a null pointer among
 * origin, onX, inXY, base and figures, a count out of range, a value not
 * finite or a threshold out of its range). Ordinal 72. */
VANTREL_API int VANTREL_CALL VantrelBaseFromPointsReport(const double* origin, int onXCount, const double* onX,
                                                         int inXYCount, const double* inXY, double poorSpreadDegrees,
                                                         double squarenessDegrees, double* base, double* figures,
                                                         double* residuals, double* leaveOneOut,
                                                         double* undetermined);

#ifdef __cplusplus
}
#endif

#endif
