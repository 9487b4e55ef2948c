// C# declarations of the Vantrel library: one P/Invoke method per exported
// function, named and ordered as in exports/vantrel.h, and a small wrapper
// with a Pose value. The same file works with Vantrel.dll (x86 and x64) and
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
            var result = new Pose();
            NativeMethods.VBInterface(origin[0], origin[1], origin[2], 0, 0, 0, onXAxis[0], onXAxis[1],
                onXAxis[2], 0, 0, 0, inXYPlane[0], inXYPlane[1], inXYPlane[2], 0, 0, 0, ref result.X,
                ref result.Y, ref result.Z, ref result.A, ref result.B, ref result.C);
            return result;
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
}
