// C# declarations of the Vantrel library: one P/Invoke method per exported
// function, named and ordered as in exports/vantrel.h, and small wrappers
// with a Pose value (Geometry, and Operations for the functions that return a
// status). The same file works with Vantrel.dll (x86 and x64) and
// with libvantrel.so: DllImport("vantrel") finds either.
using System;
using System.Globalization;
using System.Runtime.InteropServices;
using System.Text;

namespace Vantrel
{
    /// <summary>Receives one report of the library: a pointer to its German
    /// text in UTF-8, ended by a zero byte and valid only during the call, and
    /// the context given to VantrelSetMessageHandler.</summary>
    [UnmanagedFunctionPointer(CallingConvention.StdCall)]
    public delegate void MessageHandler(IntPtr utf8Text, IntPtr context);

    /// <summary>Receives one report with its number (listed in the
    /// documentation) and its text, as VantrelSetReportHandler sets it.</summary>
    [UnmanagedFunctionPointer(CallingConvention.StdCall)]
    public delegate void ReportHandler(int code, IntPtr utf8Text, IntPtr context);

    /// <summary>What the functions from ordinal 6 on return.</summary>
    public enum Status
    {
        Answered = 0,
        AnsweredWithCaveat = 1,
        NoAnswer = -1,
        BadArgument = -2,
    }

    /// <summary>Thrown by Operations when a function gives no answer or
    /// refuses an argument; Status says which.</summary>
    public class VantrelException : Exception
    {
        public Status Status { get; private set; }

        public VantrelException(string function, int status)
            : base(function + ": " + Operations.StatusText(status))
        {
            Status = (Status)status;
        }
    }

    /// <summary>The five exported functions as they are. The six result
    /// values of each are read (the shifts) and written through ref doubles.
    /// StdCall is the convention of the 32-bit DLL; 64-bit Windows and Linux
    /// have only one and ignore it.</summary>
    public static class NativeMethods
    {
        /// <summary>The library's name: Vantrel.dll on Windows, libvantrel.so elsewhere.</summary>
        public const string Library = "vantrel";

        /// <summary>Shifts the pose x..c by the offset sx..sc given in base
        /// coordinates; mode 1 is the "TCP" form.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void ShiftInBase(int mode, double sx, double sy, double sz, double sa, double sb,
            double sc, ref double x, ref double y, ref double z, ref double a, ref double b, ref double c);

        /// <summary>Shifts the pose x..c by the offset sx..sc given in its own
        /// tool coordinates; mode 1 is the "TCP" form.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void ShiftInTool(int mode, double sx, double sy, double sz, double sa, double sb,
            double sc, ref double x, ref double y, ref double z, ref double a, ref double b, ref double c);

        /// <summary>Shifts the pose x..c, given in the base wx..wc, by the
        /// offset sx..sc given in world coordinates; mode 1 is the "TCP" form.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void ShiftInWorld(int mode, double wx, double wy, double wz, double wa, double wb,
            double wc, double sx, double sy, double sz, double sa, double sb, double sc, ref double x,
            ref double y, ref double z, ref double a, ref double b, ref double c);

        /// <summary>Measures a base frame from an origin, a point on its X axis
        /// and a point in its XY plane (their angles are ignored) and writes it
        /// to x..c.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void VBInterface(double ox, double oy, double oz, double oa, double ob, double oc,
            double px, double py, double pz, double pa, double pb, double pc, double qx, double qy, double qz,
            double qa, double qb, double qc, ref double x, ref double y, ref double z, ref double a,
            ref double b, ref double c);

        /// <summary>Sends every report to handler instead of the message box
        /// or standard error; null restores that default. Keep the delegate
        /// alive as long as it is set.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void VantrelSetMessageHandler(MessageHandler handler, IntPtr context);

        // The functions from ordinal 6 on: arrays as in exports/vantrel.h
        // (a pose 6 doubles, a point 3, a matrix 16 row by row, an arm 36),
        // each returning a status (see Status).

        /// <summary>result = left * right (the pose product).</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelComposePoses(double[] left, double[] right, [Out] double[] result);

        /// <summary>result = the inverse of pose.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelInvertPose(double[] pose, [Out] double[] result);

        /// <summary>count points (3 doubles each), given in the frame of pose,
        /// in pose's reference.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelTransformPoints(double[] pose, int count, double[] points,
            [Out] double[] result);

        /// <summary>The 4x4 matrix of pose, row by row.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelPoseToMatrix(double[] pose, [Out] double[] matrix);

        /// <summary>The pose of a rigid 4x4 matrix given row by row.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelMatrixToPose(double[] matrix, [Out] double[] pose);

        /// <summary>The base of an origin, a point on its X axis and one in its XY plane.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelBaseFromPoints(double[] origin, double[] onX, double[] inXY,
            [Out] double[] baseFrame);

        /// <summary>The best fit of count pairs: method 0 the library's, 1 the
        /// closed form; distancesAfter may be null.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelBestFit(int method, int count, double[] measured, double[] reference,
            [Out] double[] pose, [Out] double[] distancesAfter, out double rms);

        /// <summary>The tool point from count (4 or more) flange poses.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelToolPoint(int count, double[] flangePoses, [Out] double[] tool,
            [Out] double[] fixedPoint, out double rms);

        /// <summary>The tool point from count (4 or more) flange poses with its figures (figures[12]);
        /// residuals (4 per pose), leaveOneOut (1 per pose) and undetermined (9) may be null.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelToolPointReport(int count, double[] flangePoses, double poorSpreadDegrees,
            [Out] double[] tool, [Out] double[] fixedPoint, [Out] double[] figures, [Out] double[] residuals,
            [Out] double[] leaveOneOut, [Out] double[] undetermined);

        /// <summary>The best fit of count pairs with weights (null for 1 everywhere), the 0-based
        /// indices of pairs left out (leftOut may be null when leftOutCount is 0) and its figures
        /// (figures[17]); residuals (4 per pair), leaveOneOut (1 per pair) and undetermined (9) may
        /// be null.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelBestFitReport(int method, int count, double[] measured, double[] reference,
            double[] weights, int leftOutCount, int[] leftOut, double threshold, double poorSpreadDegrees,
            [Out] double[] pose, [Out] double[] figures, [Out] double[] residuals, [Out] double[] leaveOneOut,
            [Out] double[] undetermined);

        /// <summary>The axes of one configuration (0 to 7) for target.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelAxisAngles(double[] arm, double[] target, int configuration,
            [Out] double[] axes);

        /// <summary>The axes (8 x 6) and status (8) of every configuration.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelAllAxisAngles(double[] arm, double[] target, [Out] double[] axes,
            [Out] int[] status);

        /// <summary>The admissible solution nearest to current; turns 1 allows whole turns.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelNearestAxisAngles(double[] arm, double[] target, double[] current, int turns,
            [Out] double[] axes, out int configuration);

        /// <summary>The tool pose in the base for the axes.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelForward(double[] arm, double[] axes, [Out] double[] pose);

        /// <summary>The English text of a status, a static zero-ended string.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern IntPtr VantrelStatusText(int status);

        /// <summary>The library's version, a static zero-ended string.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern IntPtr VantrelVersion();

        /// <summary>"de" (the default) or "en" for every report text; -2 for another value.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelSetMessageLanguage([MarshalAs(UnmanagedType.LPStr)] string language);

        /// <summary>Sends every report, with its number, to handler; null
        /// restores the default. Keep the delegate alive as long as it is set.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern void VantrelSetReportHandler(ReportHandler handler, IntPtr context);

        /// <summary>Hand-eye calibration, AX = XB: mount 0 camera on the
        /// flange (camera in flange, target in base), 1 fixed (camera in
        /// base, target in flange); form 0 rotation vector, 1 quaternion, 2
        /// matrix; residuals (2 per pose) may be null.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelHandEye(int mount, int form, int count, double[] robotPoses,
            double[] observations, double lengthScale, int hasAxisValue, double axisValue, double rotationWeight,
            double outlierLength, double outlierDegrees, [Out] double[] camera, [Out] double[] target,
            [Out] double[] residuals, [Out] double[] rms, [Out] double[] sigma);

        /// <summary>Robot-world and hand-eye calibration, AX = ZB, with the
        /// arguments of VantrelHandEye.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelRobotWorldHandEye(int mount, int form, int count, double[] robotPoses,
            double[] observations, double lengthScale, int hasAxisValue, double axisValue, double rotationWeight,
            double outlierLength, double outlierDegrees, [Out] double[] camera, [Out] double[] target,
            [Out] double[] residuals, [Out] double[] rms, [Out] double[] sigma);

        /// <summary>The number of values one pose takes in the rotation form
        /// (16, 7 or 6), 0 for an unknown name.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelFormValueCount([MarshalAs(UnmanagedType.LPStr)] string form);

        /// <summary>count poses from the rotation form source to target.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelConvertPoses([MarshalAs(UnmanagedType.LPStr)] string source,
            [MarshalAs(UnmanagedType.LPStr)] string target, int count, double[] values, [Out] double[] result);

        /// <summary>The poses at count fractions of the way from startPose to endPose.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelInterpolatePoses([MarshalAs(UnmanagedType.LPStr)] string form,
            double[] startPose, double[] endPose, int count, double[] fractions, [Out] double[] result);

        /// <summary>The weighted mean of count poses (weights may be null) and
        /// their RMS spread.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelMeanPose([MarshalAs(UnmanagedType.LPStr)] string form, int count,
            double[] poses, double[] weights, [Out] double[] mean, out double rmsLength, out double rmsDegrees);

        /// <summary>The translation length and rotation angle (degrees) between two poses.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelPoseDistance([MarshalAs(UnmanagedType.LPStr)] string form, double[] a,
            double[] b, out double length, out double degrees);
        /// <summary>The 6 x 6 Jacobian (36, row by row) at axes in the base (frame 0) or tool frame (1), its
        /// manipulability and the distances (4) to the wrist, stretched and folded elbow and shoulder.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelJacobian(double[] arm, double[] axes, int frame, [Out] double[] jacobian,
            out double manipulability, [Out] double[] distances);

        /// <summary>Checks a move (kind 0 linear, 1 axis) from start (axes for startConfiguration -1, else a
        /// pose) to target (a pose, or axes for targetIsAxes 1); options null or 9 values; result 16 values;
        /// samples capacity x 7 (may be null for capacity 0); count the number of samples.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelCheckMove(double[] arm, double[] start, int startConfiguration, int kind,
            int targetIsAxes, double[] target, double[] options, [Out] double[] result, [Out] double[] samples,
            int capacity, out int count);

        /// <summary>Checks moveCount moves (8 values each: kind, targetIsAxes, six values), each from where the
        /// one before ended; results moveCount x 16; checked the number of moves checked.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelCheckProgram(double[] arm, double[] start, int startConfiguration,
            double[] moves, int moveCount, double[] options, [Out] double[] results, out int checkedMoves);

        /// <summary>The base from its origin, onXCount points on its X axis and inXYCount in its XY plane
        /// (x, y, z each) by least squares, with its figures (figures[15]); residuals (4 per point),
        /// leaveOneOut (1 per point) and undetermined (9) may be null.</summary>
        [DllImport(Library, CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
        public static extern int VantrelBaseFromPointsReport(double[] origin, int onXCount, double[] onX,
            int inXYCount, double[] inXY, double poorSpreadDegrees, double squarenessDegrees,
            [Out] double[] baseFrame, [Out] double[] figures, [Out] double[] residuals, [Out] double[] leaveOneOut,
            [Out] double[] undetermined);
    }

    /// <summary>Where the camera is: on the flange, or fixed in the cell
    /// with the target on the flange.</summary>
    public enum Mount
    {
        Hand = 0,
        Fixed = 1,
    }

    /// <summary>The form of the camera's views of the target: x, y, z with
    /// a rotation vector in radians (6 values), a quaternion w, qx, qy, qz (7)
    /// or a 4x4 matrix row by row (16).</summary>
    public enum ObservationForm
    {
        RotationVector = 0,
        Quaternion = 1,
        Matrix = 2,
    }

    /// <summary>The result of a hand-eye calibration.</summary>
    public sealed class HandEyeResult
    {
        /// <summary>Camera in flange (Mount.Hand) or camera in base (Mount.Fixed).</summary>
        public Pose Camera;
        /// <summary>Target in base (Mount.Hand) or target in flange (Mount.Fixed).</summary>
        public Pose Target;
        /// <summary>Per pose the length and the degrees it misses by, [pose, 0 or 1].</summary>
        public double[,] Residuals;
        public double RmsLength, RmsDegrees;
        /// <summary>1 sigma of Camera X..C then Target X..C; infinite where the motions leave a coordinate free.</summary>
        public double[] Sigma;
        public Status Status;
    }

    /// <summary>A robot pose: X, Y, Z in your length unit, A, B, C in degrees
    /// (R = Rz(A)·Ry(B)·Rx(C)).</summary>
    public struct Pose
    {
        public double X, Y, Z, A, B, C;

        public Pose(double x, double y, double z, double a, double b, double c)
        {
            X = x; Y = y; Z = z; A = a; B = b; C = c;
        }

        /// <summary>"(X, Y, Z, A, B, C)" with six decimals and full stops in
        /// every culture; a negative zero is shown as 0.</summary>
        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, "({0:F6}, {1:F6}, {2:F6}, {3:F6}, {4:F6}, {5:F6})",
                X + 0.0, Y + 0.0, Z + 0.0, A + 0.0, B + 0.0, C + 0.0);
        }
    }

    /// <summary>The functions with Pose values; tcp selects the "TCP" form.</summary>
    /// <summary>The checks of the arrays a wrapper hands to the library,
    /// which reads a fixed number of values from each.</summary>
    internal static class Arrays
    {
        /// <summary>Throws an ArgumentException unless values holds exactly
        /// count numbers; a null array is allowed where optional.</summary>
        internal static double[] Exactly(double[] values, int count, string name, bool optional = false)
        {
            if (values == null && optional) return null;
            if (values == null) throw new ArgumentNullException(name);
            if (values.Length != count)
                throw new ArgumentException(name + ": expected " + count + " values, got " + values.Length);
            return values;
        }
    }

    public static class Geometry
    {
        public static Pose ShiftInBase(Pose pose, Pose offset, bool tcp = false)
        {
            NativeMethods.ShiftInBase(tcp ? 1 : 0, offset.X, offset.Y, offset.Z, offset.A, offset.B, offset.C,
                ref pose.X, ref pose.Y, ref pose.Z, ref pose.A, ref pose.B, ref pose.C);
            return pose;
        }

        public static Pose ShiftInTool(Pose pose, Pose offset, bool tcp = false)
        {
            NativeMethods.ShiftInTool(tcp ? 1 : 0, offset.X, offset.Y, offset.Z, offset.A, offset.B, offset.C,
                ref pose.X, ref pose.Y, ref pose.Z, ref pose.A, ref pose.B, ref pose.C);
            return pose;
        }

        public static Pose ShiftInWorld(Pose pose, Pose offset, Pose baseInWorld, bool tcp = false)
        {
            NativeMethods.ShiftInWorld(tcp ? 1 : 0, baseInWorld.X, baseInWorld.Y, baseInWorld.Z, baseInWorld.A,
                baseInWorld.B, baseInWorld.C, offset.X, offset.Y, offset.Z, offset.A, offset.B, offset.C,
                ref pose.X, ref pose.Y, ref pose.Z, ref pose.A, ref pose.B, ref pose.C);
            return pose;
        }

        /// <summary>The base frame from an origin, a point on its X axis and a
        /// point in its XY plane, each as x, y, z.</summary>
        public static Pose BaseFromPoints(double[] origin, double[] onXAxis, double[] inXYPlane)
        {
            Arrays.Exactly(origin, 3, "origin");
            Arrays.Exactly(onXAxis, 3, "onXAxis");
            Arrays.Exactly(inXYPlane, 3, "inXYPlane");
            var result = new Pose();
            NativeMethods.VBInterface(origin[0], origin[1], origin[2], 0, 0, 0, onXAxis[0], onXAxis[1],
                onXAxis[2], 0, 0, 0, inXYPlane[0], inXYPlane[1], inXYPlane[2], 0, 0, 0, ref result.X,
                ref result.Y, ref result.Z, ref result.A, ref result.B, ref result.C);
            return result;
        }
    }

    /// <summary>The functions from ordinal 6 on in .NET's idiom: each throws
    /// a VantrelException when there is no answer or an argument is refused,
    /// and the Try forms return false instead. An answer with a caveat is an
    /// answer; its report reaches the handler of Reports.</summary>
    public static class Operations
    {
        private static Status Check(string function, int status)
        {
            if (status < 0) throw new VantrelException(function, status);
            return (Status)status;
        }

        private static double[] Values(Pose p) { return new[] {p.X, p.Y, p.Z, p.A, p.B, p.C}; }

        private static Pose PoseOf(double[] v, int at = 0)
        {
            return new Pose(v[at], v[at + 1], v[at + 2], v[at + 3], v[at + 4], v[at + 5]);
        }

        /// <summary>The English text of a status.</summary>
        public static string StatusText(int status)
        {
            return Marshal.PtrToStringAnsi(NativeMethods.VantrelStatusText(status));
        }

        /// <summary>The library's version.</summary>
        public static string Version() { return Marshal.PtrToStringAnsi(NativeMethods.VantrelVersion()); }

        /// <summary>left followed by right: right given relative to left.</summary>
        public static Pose Compose(Pose left, Pose right)
        {
            var r = new double[6];
            Check("VantrelComposePoses", NativeMethods.VantrelComposePoses(Values(left), Values(right), r));
            return PoseOf(r);
        }

        public static Pose Invert(Pose pose)
        {
            var r = new double[6];
            Check("VantrelInvertPose", NativeMethods.VantrelInvertPose(Values(pose), r));
            return PoseOf(r);
        }

        /// <summary>Points as rows of x, y, z, given in the frame of pose, in pose's reference.</summary>
        public static double[,] TransformPoints(Pose pose, double[,] points)
        {
            if (points == null || points.GetLength(1) != 3) throw new ArgumentException("points: rows of x, y, z");
            int count = points.GetLength(0);
            var flat = new double[3 * count];
            Buffer.BlockCopy(points, 0, flat, 0, flat.Length * sizeof(double));
            var moved = new double[flat.Length];
            Check("VantrelTransformPoints", NativeMethods.VantrelTransformPoints(Values(pose), count, flat, moved));
            var result = new double[count, 3];
            Buffer.BlockCopy(moved, 0, result, 0, moved.Length * sizeof(double));
            return result;
        }

        /// <summary>The homogeneous matrix of pose, [row, column].</summary>
        public static double[,] ToMatrix(Pose pose)
        {
            var flat = new double[16];
            Check("VantrelPoseToMatrix", NativeMethods.VantrelPoseToMatrix(Values(pose), flat));
            var m = new double[4, 4];
            Buffer.BlockCopy(flat, 0, m, 0, 16 * sizeof(double));
            return m;
        }

        /// <summary>The pose of a rigid matrix [row, column]; false when it is none.</summary>
        public static bool TryFromMatrix(double[,] matrix, out Pose pose)
        {
            pose = new Pose();
            if (matrix == null || matrix.GetLength(0) != 4 || matrix.GetLength(1) != 4) return false;
            var flat = new double[16];
            Buffer.BlockCopy(matrix, 0, flat, 0, 16 * sizeof(double));
            var r = new double[6];
            if (NativeMethods.VantrelMatrixToPose(flat, r) < 0) return false;
            pose = PoseOf(r);
            return true;
        }

        public static Pose FromMatrix(double[,] matrix)
        {
            Pose pose;
            if (!TryFromMatrix(matrix, out pose)) throw new VantrelException("VantrelMatrixToPose", -2);
            return pose;
        }

        /// <summary>The base of three points; spansNoPlane tells the caveat.</summary>
        public static Pose BaseFromPoints(double[] origin, double[] onX, double[] inXY, out bool spansNoPlane)
        {
            Arrays.Exactly(origin, 3, "origin");
            Arrays.Exactly(onX, 3, "onX");
            Arrays.Exactly(inXY, 3, "inXY");
            var r = new double[6];
            spansNoPlane = Check("VantrelBaseFromPoints",
                NativeMethods.VantrelBaseFromPoints(origin, onX, inXY, r)) == Status.AnsweredWithCaveat;
            return PoseOf(r);
        }

        /// <summary>The transformation that maps measured[k] onto reference[k]
        /// (rows of x, y, z); closedForm selects the closed form.</summary>
        public static Pose BestFit(double[,] measured, double[,] reference, bool closedForm, out double[] distancesAfter,
            out double rms)
        {
            if (measured == null || reference == null || measured.GetLength(1) != 3 || reference.GetLength(1) != 3 ||
                measured.GetLength(0) != reference.GetLength(0))
                throw new ArgumentException("measured, reference: as many rows of x, y, z");
            int count = measured.GetLength(0);
            var m = new double[3 * count];
            var f = new double[3 * count];
            Buffer.BlockCopy(measured, 0, m, 0, m.Length * sizeof(double));
            Buffer.BlockCopy(reference, 0, f, 0, f.Length * sizeof(double));
            var r = new double[6];
            distancesAfter = new double[count];
            Check("VantrelBestFit", NativeMethods.VantrelBestFit(closedForm ? 1 : 0, count, m, f, r, distancesAfter,
                out rms));
            return PoseOf(r);
        }

        /// <summary>The tool point in flange coordinates from four or more flange poses.</summary>
        public static double[] ToolPoint(Pose[] flangePoses, out double[] fixedPoint, out double rms)
        {
            if (flangePoses == null) throw new ArgumentNullException("flangePoses");
            var poses = new double[6 * flangePoses.Length];
            for (int k = 0; k < flangePoses.Length; ++k) Array.Copy(Values(flangePoses[k]), 0, poses, 6 * k, 6);
            var tool = new double[3];
            fixedPoint = new double[3];
            Check("VantrelToolPoint", NativeMethods.VantrelToolPoint(flangePoses.Length, poses, tool, fixedPoint,
                out rms));
            return tool;
        }

        /// <summary>The axes of one configuration; false out of reach. withinLimits tells the caveat.</summary>
        public static bool TryAxisAngles(double[] arm, Pose target, int configuration, out double[] axes,
            out bool withinLimits)
        {
            Arrays.Exactly(arm, 36, "arm");
            axes = new double[6];
            int status = NativeMethods.VantrelAxisAngles(arm, Values(target), configuration, axes);
            if (status == -2) throw new VantrelException("VantrelAxisAngles", status);
            withinLimits = status == 0;
            return status >= 0;
        }

        /// <summary>The axes [configuration, axis] and statuses of all eight configurations.</summary>
        public static double[,] AllAxisAngles(double[] arm, Pose target, out Status[] statuses)
        {
            Arrays.Exactly(arm, 36, "arm");
            var flat = new double[48];
            var codes = new int[8];
            int status = NativeMethods.VantrelAllAxisAngles(arm, Values(target), flat, codes);
            if (status == -2) throw new VantrelException("VantrelAllAxisAngles", status);
            statuses = new Status[8];
            for (int c = 0; c < 8; ++c) statuses[c] = (Status)codes[c];
            var axes = new double[8, 6];
            Buffer.BlockCopy(flat, 0, axes, 0, 48 * sizeof(double));
            return axes;
        }

        /// <summary>The admissible solution nearest to current; false when there is none.</summary>
        public static bool TryNearestAxisAngles(double[] arm, Pose target, double[] current, bool turns,
            out double[] axes, out int configuration)
        {
            Arrays.Exactly(arm, 36, "arm");
            Arrays.Exactly(current, 6, "current");
            axes = new double[6];
            int status = NativeMethods.VantrelNearestAxisAngles(arm, Values(target), current, turns ? 1 : 0, axes,
                out configuration);
            if (status == -2) throw new VantrelException("VantrelNearestAxisAngles", status);
            return status >= 0;
        }

        /// <summary>The tool pose in the base for the axes.</summary>
        public static Pose Forward(double[] arm, double[] axes)
        {
            Arrays.Exactly(arm, 36, "arm");
            Arrays.Exactly(axes, 6, "axes");
            var r = new double[6];
            Check("VantrelForward", NativeMethods.VantrelForward(arm, axes, r));
            return PoseOf(r);
        }

        /// <summary>Hand-eye calibration from robot poses (flange in base) and
        /// the camera's views of the target (target in camera, all values of
        /// all views one after another in form), AX = XB or, with robotWorld,
        /// AX = ZB. axisValue: the camera's coordinate along the common axis
        /// of rotations about parallel axes, null when not known.</summary>
        public static HandEyeResult HandEye(Mount mount, ObservationForm form, Pose[] robotPoses,
            double[] observations, double lengthScale = 1.0, double? axisValue = null, double rotationWeight = 0.0,
            double outlierLength = 0.0, double outlierDegrees = 0.0, bool robotWorld = false)
        {
            if (robotPoses == null) throw new ArgumentNullException("robotPoses");
            if (observations == null) throw new ArgumentNullException("observations");
            int count = robotPoses.Length;
            int per = form == ObservationForm.Matrix ? 16 : form == ObservationForm.Quaternion ? 7 : 6;
            string name = robotWorld ? "VantrelRobotWorldHandEye" : "VantrelHandEye";
            if (observations.Length != per * count) throw new VantrelException(name, (int)Status.BadArgument);
            var poses = new double[6 * count];
            for (int k = 0; k < count; ++k) Array.Copy(Values(robotPoses[k]), 0, poses, 6 * k, 6);
            var camera = new double[6];
            var target = new double[6];
            var residuals = new double[2 * count];
            var rms = new double[2];
            var sigma = new double[12];
            int hasValue = axisValue.HasValue ? 1 : 0;
            double value = axisValue.GetValueOrDefault();
            int status = robotWorld
                ? NativeMethods.VantrelRobotWorldHandEye((int)mount, (int)form, count, poses, observations,
                    lengthScale, hasValue, value, rotationWeight, outlierLength, outlierDegrees, camera, target,
                    residuals, rms, sigma)
                : NativeMethods.VantrelHandEye((int)mount, (int)form, count, poses, observations, lengthScale,
                    hasValue, value, rotationWeight, outlierLength, outlierDegrees, camera, target, residuals, rms,
                    sigma);
            var result = new HandEyeResult();
            result.Status = Check(name, status);
            result.Camera = PoseOf(camera);
            result.Target = PoseOf(target);
            result.Residuals = new double[count, 2];
            for (int k = 0; k < count; ++k)
            {
                result.Residuals[k, 0] = residuals[2 * k];
                result.Residuals[k, 1] = residuals[2 * k + 1];
            }
            result.RmsLength = rms[0];
            result.RmsDegrees = rms[1];
            result.Sigma = sigma;
            return result;
        }
        private static int FormCount(string form, string name)
        {
            int n = form == null ? 0 : NativeMethods.VantrelFormValueCount(form);
            if (n == 0) throw new ArgumentException(name + ": unknown rotation form");
            return n;
        }

        /// <summary>Poses stored one after another in the rotation form
        /// source, in the form target. A pose that is no rotation is written
        /// as not-a-number and throws (status -1) after the others are converted.</summary>
        public static double[] ConvertPoses(string source, string target, double[] values)
        {
            int n = FormCount(source, "source"), k = FormCount(target, "target");
            if (values == null || values.Length % n != 0)
                throw new ArgumentException("values: a whole number of poses in the form " + source);
            var result = new double[values.Length / n * k];
            Check("VantrelConvertPoses", NativeMethods.VantrelConvertPoses(source, target, values.Length / n, values,
                result));
            return result;
        }

        /// <summary>The poses (in form, one after another) at each fraction of
        /// the way from startPose to endPose.</summary>
        public static double[] InterpolatePoses(string form, double[] startPose, double[] endPose, double[] fractions)
        {
            int n = FormCount(form, "form");
            if (startPose == null || endPose == null || fractions == null || startPose.Length != n ||
                endPose.Length != n)
                throw new ArgumentException("startPose, endPose: one pose each in the form " + form);
            var result = new double[fractions.Length * n];
            Check("VantrelInterpolatePoses", NativeMethods.VantrelInterpolatePoses(form, startPose, endPose,
                fractions.Length, fractions, result));
            return result;
        }

        /// <summary>The weighted mean of poses (in form, one after another;
        /// weights null for all 1) and their RMS spread.</summary>
        public static double[] MeanPose(string form, double[] poses, double[] weights, out double rmsLength,
            out double rmsDegrees)
        {
            int n = FormCount(form, "form");
            if (poses == null || poses.Length % n != 0 || (weights != null && weights.Length != poses.Length / n))
                throw new ArgumentException("poses, weights: whole poses in the form " + form + ", one weight each");
            var mean = new double[n];
            Check("VantrelMeanPose", NativeMethods.VantrelMeanPose(form, poses.Length / n, poses, weights, mean,
                out rmsLength, out rmsDegrees));
            return mean;
        }

        /// <summary>The translation length between two poses in form; degrees
        /// receives the rotation angle between them.</summary>
        public static double PoseDistance(string form, double[] a, double[] b, out double degrees)
        {
            int n = FormCount(form, "form");
            if (a == null || b == null || a.Length != n || b.Length != n)
                throw new ArgumentException("a, b: one pose each in the form " + form);
            double length;
            Check("VantrelPoseDistance", NativeMethods.VantrelPoseDistance(form, a, b, out length, out degrees));
            return length;
        }
    }

    /// <summary>Why a move check failed.</summary>
    public enum MoveCause { None = 0, OutOfReach = 1, AxisLimit = 2, ConfigurationChange = 3, Singularity = 4, AxisJump = 5 }

    /// <summary>The answer of a move check.</summary>
    public sealed class MoveCheck
    {
        public bool Passes;
        /// <summary>The first failing fraction (0 to 1); 1 when the move passes.</summary>
        public double Fraction;
        public MoveCause Cause;
        /// <summary>The axis (1 to 6) of a limit or a jump, else 0.</summary>
        public int Axis;
        public double Limit;
        public bool Upper;
        public int FromConfiguration, ToConfiguration;
        /// <summary>0 none, 1 wrist, 2 elbow stretched, 3 elbow folded, 4 shoulder.</summary>
        public int Singularity;
        public double Amount;
        public double[] EndAxes;
        /// <summary>The samples' fractions and axes [sample, axis].</summary>
        public double[] Fractions;
        public double[,] Axes;
    }

    /// <summary>The Jacobian and the move checks in .NET's idiom; each throws a VantrelException when there
    /// is no answer or an argument is refused.</summary>
    public static class Moves
    {
        /// <summary>The Jacobian [row, axis] at axes, in the tool frame when toolFrame is true.</summary>
        public static double[,] Jacobian(double[] arm, double[] axes, bool toolFrame, out double manipulability,
            out double[] distances)
        {
            Arrays.Exactly(arm, 36, "arm");
            Arrays.Exactly(axes, 6, "axes");
            var flat = new double[36];
            distances = new double[4];
            int status = NativeMethods.VantrelJacobian(arm, axes, toolFrame ? 1 : 0, flat, out manipulability,
                distances);
            if (status < 0) throw new VantrelException("VantrelJacobian", status);
            var j = new double[6, 6];
            Buffer.BlockCopy(flat, 0, j, 0, 36 * sizeof(double));
            return j;
        }

        private static MoveCheck Of(double[] r, int at)
        {
            var m = new MoveCheck();
            m.Passes = r[at] == 1.0;
            m.Fraction = r[at + 1];
            m.Cause = (MoveCause)(int)r[at + 2];
            m.Axis = (int)r[at + 3];
            m.Limit = r[at + 4];
            m.Upper = r[at + 5] == 1.0;
            m.FromConfiguration = (int)r[at + 6];
            m.ToConfiguration = (int)r[at + 7];
            m.Singularity = (int)r[at + 8];
            m.Amount = r[at + 9];
            m.EndAxes = new double[6];
            Array.Copy(r, at + 10, m.EndAxes, 0, 6);
            return m;
        }

        /// <summary>Checks a move from start (axes when startConfiguration is -1, else a pose) to target (axes
        /// when targetIsAxes); linear or axis move; options null for the defaults.</summary>
        public static MoveCheck CheckMove(double[] arm, double[] start, int startConfiguration, bool linear,
            double[] target, bool targetIsAxes, double[] options)
        {
            Arrays.Exactly(arm, 36, "arm");
            Arrays.Exactly(start, 6, "start");
            Arrays.Exactly(target, 6, "target");
            Arrays.Exactly(options, 9, "options", true);
            var result = new double[16];
            int count;
            int status = NativeMethods.VantrelCheckMove(arm, start, startConfiguration, linear ? 0 : 1,
                targetIsAxes ? 1 : 0, target, options, result, null, 0, out count);
            if (status < 0) throw new VantrelException("VantrelCheckMove", status);
            var samples = new double[7 * Math.Max(count, 1)];
            status = NativeMethods.VantrelCheckMove(arm, start, startConfiguration, linear ? 0 : 1,
                targetIsAxes ? 1 : 0, target, options, result, samples, count, out count);
            if (status < 0) throw new VantrelException("VantrelCheckMove", status);
            MoveCheck m = Of(result, 0);
            m.Fractions = new double[count];
            m.Axes = new double[count, 6];
            for (int n = 0; n < count; ++n)
            {
                m.Fractions[n] = samples[7 * n];
                for (int i = 0; i < 6; ++i) m.Axes[n, i] = samples[7 * n + 1 + i];
            }
            return m;
        }

        /// <summary>Checks a program (8 values per move: kind, targetIsAxes, six values); the answers of the
        /// moves checked (without samples): all, or up to a failing move whose target the arm cannot stand at,
        /// after which the program stops; after other failing moves it goes on from their targets.</summary>
        public static MoveCheck[] CheckProgram(double[] arm, double[] start, int startConfiguration, double[] moves,
            double[] options)
        {
            Arrays.Exactly(arm, 36, "arm");
            Arrays.Exactly(start, 6, "start");
            Arrays.Exactly(options, 9, "options", true);
            if (moves == null) throw new ArgumentNullException("moves");
            if (moves.Length % 8 != 0)
                throw new ArgumentException("moves: 8 values per move, got " + moves.Length + " values");
            int moveCount = moves.Length / 8;
            var results = new double[16 * Math.Max(moveCount, 1)];
            int checkedMoves;
            int status = NativeMethods.VantrelCheckProgram(arm, start, startConfiguration, moves, moveCount, options,
                results, out checkedMoves);
            if (status < 0) throw new VantrelException("VantrelCheckProgram", status);
            var answers = new MoveCheck[checkedMoves];
            for (int k = 0; k < checkedMoves; ++k) answers[k] = Of(results, 16 * k);
            return answers;
        }
    }

    /// <summary>Routes the library's reports to a .NET method.</summary>
    public static class Reports
    {
        // One delegate for the life of the process, so that the collector
        // never frees what the library may still call, even from a report
        // that another thread started before a swap.
        private static readonly MessageHandler forwarder = new MessageHandler(Forward);
        private static volatile Action<string> target;

        /// <summary>Every report then reaches handler as a string; null
        /// restores the message box (Windows) or standard error. An exception
        /// the handler throws is dropped and the call goes on.</summary>
        public static void SetHandler(Action<string> handler)
        {
            target = handler;
            NativeMethods.VantrelSetMessageHandler(handler == null ? null : forwarder, IntPtr.Zero);
        }

        private static readonly ReportHandler numberedForwarder = new ReportHandler(ForwardNumbered);
        private static volatile Action<int, string> numberedTarget;

        /// <summary>Every report then reaches handler with its number and
        /// text; null restores the default. Replaces SetHandler's handler.</summary>
        public static void SetReportHandler(Action<int, string> handler)
        {
            numberedTarget = handler;
            NativeMethods.VantrelSetReportHandler(handler == null ? null : numberedForwarder, IntPtr.Zero);
        }

        /// <summary>English ("en") or the library's German ("de", the default) texts.</summary>
        public static void SetLanguage(string language)
        {
            if (NativeMethods.VantrelSetMessageLanguage(language) != 0)
                throw new ArgumentException("language: \"en\" or \"de\"");
        }

        private static void ForwardNumbered(int code, IntPtr utf8Text, IntPtr context)
        {
            Action<int, string> handler = numberedTarget;
            if (handler == null) return;
            try
            {
                handler(code, FromUtf8(utf8Text));
            }
            catch (Exception)
            {
            }
        }

        /// <summary>The zero-ended UTF-8 text at utf8Text as a string.</summary>
        public static string FromUtf8(IntPtr utf8Text)
        {
            int length = 0;
            while (Marshal.ReadByte(utf8Text, length) != 0) ++length;
            var bytes = new byte[length];
            Marshal.Copy(utf8Text, bytes, 0, length);
            return Encoding.UTF8.GetString(bytes);
        }

        // An exception must not unwind through the library, which would cut
        // the reporting call short before it writes its result: like an
        // exception of a C++ sink, it is dropped with its report.
        private static void Forward(IntPtr utf8Text, IntPtr context)
        {
            Action<string> handler = target;
            if (handler == null) return;
            try
            {
                handler(FromUtf8(utf8Text));
            }
            catch (Exception)
            {
            }
        }
    }
    /// <summary>A tool point with the figures that say how far to trust it.</summary>
    public sealed class ToolPointReport
    {
        /// <summary>Answered, answered with a caveat (poorly determined) or no answer.</summary>
        public Status Status;
        /// <summary>The tool point in flange coordinates and the point it touches in space.</summary>
        public double[] Tool, FixedPoint;
        /// <summary>The 1-sigma of each coordinate of Tool and FixedPoint.</summary>
        public double[] ToolSigma, FixedPointSigma;
        /// <summary>The RMS and largest residual, the condition, the spread in degrees about the
        /// weakest direction, the four-pose quality (NaN for more poses).</summary>
        public double Rms, Max, Condition, SpreadDegrees, Quality;
        /// <summary>Per pose: where the tool lands less FixedPoint (x, y, z), its length and the
        /// leave-one-out error.</summary>
        public double[][] Residuals;
        public double[] ResidualLengths, LeaveOneOut;
        /// <summary>The directions (unit vectors in flange coordinates) along which the poses leave
        /// the tool free; empty when there are none.</summary>
        public double[][] Undetermined;
    }

    /// <summary>Calibration with a report.</summary>
    public static class Calibration
    {
        /// <summary>The tool point from four or more flange poses with its report. Throws for a
        /// bad argument; no answer comes back as Status.NoAnswer with the free directions.</summary>
        public static ToolPointReport ToolPoint(Pose[] flangePoses, double poorSpreadDegrees = 15.0)
        {
            if (flangePoses == null) throw new ArgumentNullException("flangePoses");
            int count = flangePoses.Length;
            var poses = new double[6 * count];
            for (int k = 0; k < count; ++k)
            {
                var p = flangePoses[k];
                Array.Copy(new[] {p.X, p.Y, p.Z, p.A, p.B, p.C}, 0, poses, 6 * k, 6);
            }
            var r = new ToolPointReport {Tool = new double[3], FixedPoint = new double[3]};
            var figures = new double[12];
            var residuals = new double[4 * count];
            var leaveOneOut = new double[count];
            var undetermined = new double[9];
            int status = NativeMethods.VantrelToolPointReport(count, poses, poorSpreadDegrees, r.Tool, r.FixedPoint,
                figures, residuals, leaveOneOut, undetermined);
            if (status == -2) throw new VantrelException("VantrelToolPointReport", status);
            r.Status = (Status)status;
            r.Rms = figures[0];
            r.Max = figures[1];
            r.Condition = figures[2];
            r.SpreadDegrees = figures[3];
            r.ToolSigma = new[] {figures[4], figures[5], figures[6]};
            r.FixedPointSigma = new[] {figures[7], figures[8], figures[9]};
            r.Quality = figures[10];
            r.Residuals = new double[count][];
            r.ResidualLengths = new double[count];
            for (int k = 0; k < count; ++k)
            {
                r.Residuals[k] = new[] {residuals[4 * k], residuals[4 * k + 1], residuals[4 * k + 2]};
                r.ResidualLengths[k] = residuals[4 * k + 3];
            }
            r.LeaveOneOut = leaveOneOut;
            int free = (int)figures[11];
            r.Undetermined = new double[free][];
            for (int d = 0; d < free; ++d)
            {
                r.Undetermined[d] = new[] {undetermined[3 * d], undetermined[3 * d + 1], undetermined[3 * d + 2]};
            }
            return r;
        }
    }
    /// <summary>A best fit with the figures that say how far to trust it.</summary>
    public sealed class BestFitReport
    {
        /// <summary>Answered, answered with a caveat or no answer.</summary>
        public Status Status;
        /// <summary>The transformation that maps the measured points onto the reference points.</summary>
        public Pose Pose;
        /// <summary>The RMS over the pairs counted (weighted), the closed-form optimum's RMS, the
        /// largest distance after, the condition and the spread in degrees about the weakest axis.</summary>
        public double Rms, OptimumRms, Max, Condition, SpreadDegrees;
        /// <summary>The 1-sigma of X, Y, Z, of A, B, C and of the turn about the fitted axes (degrees).</summary>
        public double[] TranslationSigma, AngleSigma, TurnSigma;
        /// <summary>The number of pairs counted and whether all of them are within the threshold.</summary>
        public int PairsCounted;
        public bool WithinThreshold;
        /// <summary>Per pair: the transformed measured point less the reference point (x, y, z), its
        /// length and the leave-one-out error.</summary>
        public double[][] Residuals;
        public double[] ResidualLengths, LeaveOneOut;
        /// <summary>The turn axes the pairs leave free; empty when there are none.</summary>
        public double[][] Undetermined;
    }

    /// <summary>The best fit with a report.</summary>
    public static class BestFitCalibration
    {
        /// <summary>The best fit of measured[k] onto reference[k] (method 0 the library's, 1 the
        /// closed form) with weights (null for 1 everywhere) and the 0-based indices of pairs left out
        /// (null for none). Throws for a bad argument; no answer comes back as Status.NoAnswer.</summary>
        public static BestFitReport BestFit(int method, double[][] measured, double[][] reference,
            double[] weights = null, int[] leftOut = null, double threshold = 0.1, double poorSpreadDegrees = 0.0)
        {
            if (measured == null) throw new ArgumentNullException("measured");
            if (reference == null) throw new ArgumentNullException("reference");
            int count = measured.Length;
            if (reference.Length != count) throw new ArgumentException("measured and reference differ in length");
            var m = new double[3 * count];
            var f = new double[3 * count];
            for (int k = 0; k < count; ++k)
            {
                if (measured[k] == null || measured[k].Length != 3 || reference[k] == null || reference[k].Length != 3)
                    throw new ArgumentException("every point has three coordinates");
                Array.Copy(measured[k], 0, m, 3 * k, 3);
                Array.Copy(reference[k], 0, f, 3 * k, 3);
            }
            if (weights != null && weights.Length != count) throw new ArgumentException("one weight per pair");
            var pose = new double[6];
            var figures = new double[17];
            var residuals = new double[4 * count];
            var leaveOneOut = new double[count];
            var undetermined = new double[9];
            int left = leftOut == null ? 0 : leftOut.Length;
            int status = NativeMethods.VantrelBestFitReport(method, count, m, f, weights, left, leftOut, threshold,
                poorSpreadDegrees, pose, figures, residuals, leaveOneOut, undetermined);
            if (status == -2) throw new VantrelException("VantrelBestFitReport", status);
            var r = new BestFitReport {Status = (Status)status};
            r.Pose = new Pose(pose[0], pose[1], pose[2], pose[3], pose[4], pose[5]);
            r.Rms = figures[0];
            r.OptimumRms = figures[1];
            r.Max = figures[2];
            r.Condition = figures[3];
            r.SpreadDegrees = figures[4];
            r.TranslationSigma = new[] {figures[5], figures[6], figures[7]};
            r.AngleSigma = new[] {figures[8], figures[9], figures[10]};
            r.TurnSigma = new[] {figures[11], figures[12], figures[13]};
            r.PairsCounted = (int)figures[15];
            r.WithinThreshold = figures[16] == 1.0;
            r.Residuals = new double[count][];
            r.ResidualLengths = new double[count];
            for (int k = 0; k < count; ++k)
            {
                r.Residuals[k] = new[] {residuals[4 * k], residuals[4 * k + 1], residuals[4 * k + 2]};
                r.ResidualLengths[k] = residuals[4 * k + 3];
            }
            r.LeaveOneOut = leaveOneOut;
            int free = (int)figures[14];
            r.Undetermined = new double[free][];
            for (int d = 0; d < free; ++d)
            {
                r.Undetermined[d] = new[] {undetermined[3 * d], undetermined[3 * d + 1], undetermined[3 * d + 2]};
            }
            return r;
        }
    }

    /// <summary>A base from many taught points with the figures that say how far to trust it.</summary>
    public sealed class BaseReport
    {
        /// <summary>Answered, answered with a caveat (poorly determined or not square) or no answer.</summary>
        public Status Status;
        /// <summary>The base in the points' coordinates.</summary>
        public Pose Base;
        /// <summary>The 1-sigma of the origin's x, y, z; of A, B, C in degrees; of the turn about the
        /// base's own X, Y, Z in degrees.</summary>
        public double[] OriginSigma, AngleSigma, TurnSigma;
        /// <summary>The RMS and largest residual, the condition, the spread in degrees between the X line
        /// and the XY points, the squareness in degrees (NaN for fewer than two XY points).</summary>
        public double Rms, Max, Condition, SpreadDegrees, SquarenessDegrees;
        /// <summary>Per point, the X points first: its offset from the X line or the XY plane (x, y, z),
        /// its length and the leave-one-out error.</summary>
        public double[][] Residuals;
        public double[] ResidualLengths, LeaveOneOut;
        /// <summary>The turn axes the points leave free (unit vectors); empty when there are none.</summary>
        public double[][] Undetermined;
    }

    /// <summary>Base frames with a report.</summary>
    public static class BaseCalibration
    {
        private static double[] Flat(double[][] points, string name)
        {
            if (points == null) throw new ArgumentNullException(name);
            var flat = new double[3 * points.Length];
            for (int k = 0; k < points.Length; ++k)
            {
                if (points[k] == null || points[k].Length != 3)
                    throw new ArgumentException("expected three coordinates per point", name);
                Array.Copy(points[k], 0, flat, 3 * k, 3);
            }
            return flat;
        }

        /// <summary>The base from its origin, points on its positive X axis and points in its XY plane by
        /// least squares, with its report. Throws for a bad argument; no answer comes back as
        /// Status.NoAnswer with the free turn axes.</summary>
        public static BaseReport FromPoints(double[] origin, double[][] onX, double[][] inXY,
            double poorSpreadDegrees = 15.0, double squarenessDegrees = 1.0)
        {
            if (origin == null || origin.Length != 3) throw new ArgumentException("expected x, y, z", "origin");
            double[] x = Flat(onX, "onX"), xy = Flat(inXY, "inXY");
            int count = onX.Length + inXY.Length;
            var frame = new double[6];
            var figures = new double[15];
            var residuals = new double[4 * count];
            var leaveOneOut = new double[count];
            var undetermined = new double[9];
            int status = NativeMethods.VantrelBaseFromPointsReport(origin, onX.Length, x, inXY.Length, xy,
                poorSpreadDegrees, squarenessDegrees, frame, figures, residuals, leaveOneOut, undetermined);
            if (status == -2) throw new VantrelException("VantrelBaseFromPointsReport", status);
            var r = new BaseReport
            {
                Status = (Status)status,
                Base = new Pose {X = frame[0], Y = frame[1], Z = frame[2], A = frame[3], B = frame[4], C = frame[5]},
                Rms = figures[0],
                Max = figures[1],
                Condition = figures[2],
                SpreadDegrees = figures[3],
                OriginSigma = new[] {figures[4], figures[5], figures[6]},
                AngleSigma = new[] {figures[7], figures[8], figures[9]},
                TurnSigma = new[] {figures[10], figures[11], figures[12]},
                SquarenessDegrees = figures[13],
                Residuals = new double[count][],
                ResidualLengths = new double[count],
                LeaveOneOut = leaveOneOut,
            };
            for (int k = 0; k < count; ++k)
            {
                r.Residuals[k] = new[] {residuals[4 * k], residuals[4 * k + 1], residuals[4 * k + 2]};
                r.ResidualLengths[k] = residuals[4 * k + 3];
            }
            int free = (int)figures[14];
            r.Undetermined = new double[free][];
            for (int d = 0; d < free; ++d)
            {
                r.Undetermined[d] = new[] {undetermined[3 * d], undetermined[3 * d + 1], undetermined[3 * d + 2]};
            }
            return r;
        }
    }
}
