// A C# host of the library through bindings/csharp/Vantrel.cs: it replays the
// reference table of the exports bit for bit, with its reports taken through
// the message handler, and runs the wrapper's documented examples.
//
//   mono host.exe table.txt     (table from scripts/hosts/bits_table.py)
//
// Prints one line per failed check and a closing "N passed, N failed" line.
using System;
using System.Collections.Generic;
using System.IO;
using Vantrel;

static class HostTest
{
    static int passed;
    static int failed;

    static void Check(bool ok, string what)
    {
        if (ok) { ++passed; return; }
        ++failed;
        Console.WriteLine("FAILED: " + what);
    }

    static double FromBits(string hex)
    {
        return BitConverter.Int64BitsToDouble(unchecked((long)Convert.ToUInt64(hex, 16)));
    }

    // Not-a-number matches not-a-number (its sign is not part of the result);
    // every other value must have the same bits.
    static bool SameResult(double[] got, double[] want)
    {
        for (int i = 0; i < 6; ++i)
        {
            if (double.IsNaN(got[i]) && double.IsNaN(want[i])) continue;
            if (BitConverter.DoubleToInt64Bits(got[i]) != BitConverter.DoubleToInt64Bits(want[i])) return false;
        }
        return true;
    }

    static readonly List<string> received = new List<string>();

    static void Replay(string path)
    {
        int rows = 0;
        foreach (string line in File.ReadAllLines(path))
        {
            string[] f = line.Split(' ');
            string name = f[0];
            int mode = int.Parse(f[1]);
            int reports = int.Parse(f[2]);
            var v = new double[f.Length - 3];
            for (int i = 0; i < v.Length; ++i) v[i] = FromBits(f[3 + i]);
            var r = new double[6];
            double[] want = new double[6];
            received.Clear();
            if (name == "ShiftInBase" || name == "ShiftInTool")
            {
                Array.Copy(v, 6, r, 0, 6);
                Array.Copy(v, 12, want, 0, 6);
                if (name == "ShiftInBase")
                    NativeMethods.ShiftInBase(mode, v[0], v[1], v[2], v[3], v[4], v[5],
                        ref r[0], ref r[1], ref r[2], ref r[3], ref r[4], ref r[5]);
                else
                    NativeMethods.ShiftInTool(mode, v[0], v[1], v[2], v[3], v[4], v[5],
                        ref r[0], ref r[1], ref r[2], ref r[3], ref r[4], ref r[5]);
            }
            else if (name == "ShiftInWorld")
            {
                Array.Copy(v, 12, r, 0, 6);
                Array.Copy(v, 18, want, 0, 6);
                NativeMethods.ShiftInWorld(mode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                    v[10], v[11], ref r[0], ref r[1], ref r[2], ref r[3], ref r[4], ref r[5]);
            }
            else if (name == "VBInterface")
            {
                Array.Copy(v, 18, want, 0, 6);
                NativeMethods.VBInterface(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                    v[11], v[12], v[13], v[14], v[15], v[16], v[17],
                    ref r[0], ref r[1], ref r[2], ref r[3], ref r[4], ref r[5]);
            }
            else
            {
                Check(false, "unknown function in the table: " + name);
                continue;
            }
            ++rows;
            Check(SameResult(r, want), string.Format("{0} mode {1}, table row {2}: the same bits", name, mode, rows));
            Check(received.Count == reports,
                string.Format("{0} mode {1}, table row {2}: {3} reports through the handler (got {4})", name,
                    mode, rows, reports, received.Count));
        }
        Check(rows > 0, "the table has rows");
        Console.WriteLine("reference table: {0} rows replayed", rows);
    }

    static double[] ShiftWithNotANumberAngle()
    {
        var r = new double[] {100, 0, 0, 90, 0, 0};
        NativeMethods.ShiftInBase(0, 10, 0, 0, double.NaN, 0, 0, ref r[0], ref r[1], ref r[2], ref r[3], ref r[4],
            ref r[5]);
        return r;
    }

    static int Main(string[] args)
    {
        Reports.SetHandler(text => received.Add(text));

        // The first report of the table's kind, with its exact text.
        var third = Geometry.BaseFromPoints(new double[] {1, 2, 3}, new double[] {4, 2, 3}, new double[] {1, 2, 3});
        Check(received.Count == 1 && received[0] == "Vektor hat numerisch L\u00e4nge 0 !!",
            "the handler receives the report as text: " + string.Join(" | ", received));
        Check(third.X == 1 && third.Y == 2 && third.Z == 3, "the reporting call writes its result");

        Replay(args[0]);

        var pose = new Pose(100, 0, 0, 90, 0, 0);
        var offset = new Pose(10, 0, 0, 0, 0, 0);
        var shifted = Geometry.ShiftInBase(pose, offset);
        Check(Math.Abs(shifted.X - 110) < 1e-9 && Math.Abs(shifted.A - 90) < 1e-9, "ShiftInBase: " + shifted);
        Check(pose.X == 100, "the wrapper leaves the caller's pose as it was");
        Check(Math.Abs(Geometry.ShiftInTool(pose, offset, tcp: true).X - 90) < 1e-9, "ShiftInTool, TCP form");
        var world = Geometry.ShiftInWorld(new Pose(100, 0, 0, 0, 0, 0), offset, new Pose(0, 0, 0, 90, 0, 0));
        Check(Math.Abs(world.Y + 10) < 1e-9, "ShiftInWorld: " + world);

        // A handler that throws loses its report, not the call's result, and
        // the exception does not unwind through the library.
        double[] quiet = ShiftWithNotANumberAngle();
        Reports.SetHandler(text => { received.Add(text); throw new InvalidOperationException("host failed"); });
        received.Clear();
        try
        {
            double[] loud = ShiftWithNotANumberAngle();
            Check(SameResult(loud, quiet), "a throwing handler: the call writes the same result");
        }
        catch (InvalidOperationException)
        {
            Check(false, "a throwing handler: the exception passed through the library and the call was cut short");
        }
        Check(received.Count == 1, "a throwing handler still receives its report");

        Reports.SetHandler(null);
        Console.WriteLine("{0} passed, {1} failed", passed, failed);
        return failed == 0 ? 0 : 1;
    }
}
