/** @file
 * The C interface of the Vantrel library: four functions that shift a robot
 * pose or measure a base frame from three taught positions, and one that
 * routes the library's reports to the host. A pose crosses the interface as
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
 * exports the undecorated names, so the library itself needs no dllexport. */
#if defined(_WIN32)
#if defined(VANTREL_BUILDING_LIBRARY)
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

#ifdef __cplusplus
}
#endif

#endif
