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

    static readonly double[] Arm = {150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350,
        -185, -155, -130, -350, -130, -350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0};

    static bool Near(double[] got, double[] want, double tolerance)
    {
        for (int i = 0; i < want.Length; ++i)
            if (!(Math.Abs(got[i] - want[i]) <= tolerance)) return false;
        return true;
    }

    static double[] Values(Pose p) { return new[] {p.X, p.Y, p.Z, p.A, p.B, p.C}; }

    // Every function from ordinal 6 on, through the wrappers, with the
    // statuses turned into exceptions and Try results.
    static void RunOperations()
    {
        var numbered = new List<string>();
        Reports.SetReportHandler((code, text) => numbered.Add(code + " " + text));
        var flange = new Pose(500, 100, 800, 90, 0, 180);
        var tool = new Pose(0, 0, 150, 0, 0, 0);
        var tcp = Operations.Compose(flange, tool);
        Check(Math.Abs(tcp.Z - 650) < 1e-6 && Math.Abs(tcp.X - 500) < 1e-6, "Compose: " + tcp);
        var flangeAgain = Operations.Compose(tcp, Operations.Invert(tool));
        Check(Near(Values(flangeAgain), new double[] {500, 100, 800}, 1e-6), "Invert: " + flangeAgain);
        var m = Operations.ToMatrix(tool);
        Check(m[2, 3] == 150 && m[3, 3] == 1 && m[0, 0] == 1, "ToMatrix");
        var back = Operations.FromMatrix(Operations.ToMatrix(tcp));
        Check(Near(Values(back), Values(tcp), 1e-9), "FromMatrix: " + back);
        Pose none;
        m[0, 0] = -1;
        Check(!Operations.TryFromMatrix(m, out none), "TryFromMatrix refuses a reflection");
        var moved = Operations.TransformPoints(new Pose(10, 20, 30, 90, 0, 0), new double[,] {{1, 0, 0}, {0, 0, 2}});
        Check(Math.Abs(moved[0, 0] - 10) < 1e-9 && Math.Abs(moved[0, 1] - 21) < 1e-9 && Math.Abs(moved[1, 2] - 32) < 1e-9,
            "TransformPoints");
        bool noPlane;
        Operations.BaseFromPoints(new double[] {0, 0, 0}, new double[] {100, 0, 0}, new double[] {0, 100, 0},
            out noPlane);
        Check(!noPlane, "BaseFromPoints answers");
        numbered.Clear();
        Operations.BaseFromPoints(new double[] {0, 0, 0}, new double[] {100, 0, 0}, new double[] {200, 0, 0},
            out noPlane);
        Check(noPlane && numbered.Count == 1 && numbered[0] == "601 Die Punkte spannen keine Ebene auf",
            "a caveat with its numbered report: " + string.Join(" | ", numbered));
        Reports.SetLanguage("en");
        numbered.Clear();
        Operations.BaseFromPoints(new double[] {0, 0, 0}, new double[] {100, 0, 0}, new double[] {200, 0, 0},
            out noPlane);
        Check(numbered.Count == 1 && numbered[0] == "601 The points span no plane", "English: " + string.Join(" | ", numbered));
        Reports.SetLanguage("de");
        try
        {
            Operations.BaseFromPoints(new double[] {1, 1, 1}, new double[] {1, 1, 1}, new double[] {0, 1, 0},
                out noPlane);
            Check(false, "no X axis: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.NoAnswer, "no X axis: no answer");
        }

        var reference = new double[,] {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {50, 60, 70}};
        var measured = new double[5, 3];
        for (int k = 0; k < 5; ++k)
            for (int i = 0; i < 3; ++i) measured[k, i] = reference[k, i] - (i == 0 ? 10 : 0);
        foreach (bool closedForm in new[] {false, true})
        {
            double[] after;
            double rms;
            var fit = Operations.BestFit(measured, reference, closedForm, out after, out rms);
            Check(Near(Values(fit), new double[] {10, 0, 0, 0, 0, 0}, 1e-9) && rms < 1e-9 && after.Length == 5,
                "BestFit " + (closedForm ? "closed form" : "library") + ": " + fit);
        }
        try
        {
            double[] after;
            double rms;
            Operations.BestFit(new double[3, 3], new double[3, 3], false, out after, out rms);
            Check(false, "three pairs for the library's fit: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument && e.Message == "VantrelBestFit: bad argument", "BestFit: " + e.Message);
        }

        var flanges = new[] {new Pose(500, 0, -100, 0, 0, 0), new Pose(450, 0, -86.60254037844386, 0, 30, 0),
            new Pose(500, 50, -86.60254037844386, 0, 0, 30), new Pose(500, -50, -86.60254037844386, 90, 30, 0)};
        double[] fixedPoint;
        double spread;
        var tip = Operations.ToolPoint(flanges, out fixedPoint, out spread);
        Check(Near(tip, new double[] {0, 0, 100}, 1e-6) && Near(fixedPoint, new double[] {500, 0, 0}, 1e-6),
            "ToolPoint");

        // Five poses through the report: the least-squares fit and its figures.
        var five = new[] {flanges[0], flanges[1], flanges[2], flanges[3], new Pose(550, 0, -86.60254037844386, 0, -30, 0)};
        var report = Calibration.ToolPoint(five);
        Check(report.Status == Status.Answered && Near(report.Tool, new double[] {0, 0, 100}, 1e-6) &&
            Near(report.FixedPoint, new double[] {500, 0, 0}, 1e-6) && report.Rms < 1e-6 &&
            report.Residuals.Length == 5 && report.LeaveOneOut.Length == 5 && report.Undetermined.Length == 0 &&
            double.IsNaN(report.Quality), "Calibration.ToolPoint of five poses");
        var aboutZ = new[] {new Pose(0, 0, 0, 0, 0, 0), new Pose(0, 0, 0, 40, 0, 0), new Pose(0, 0, 0, 80, 0, 0),
            new Pose(0, 0, 0, 120, 0, 0), new Pose(0, 0, 0, 160, 0, 0)};
        var free = Calibration.ToolPoint(aboutZ);
        Check(free.Status == Status.NoAnswer && free.Undetermined.Length == 1 &&
            Math.Abs(Math.Abs(free.Undetermined[0][2]) - 1.0) < 1e-9 && double.IsNaN(free.Tool[0]),
            "Calibration.ToolPoint: turns about z leave the tool free along z");
        try
        {
            Calibration.ToolPoint(new[] {flanges[0], flanges[1], flanges[2]});
            Check(false, "three poses for the report: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument, "Calibration.ToolPoint of three poses: " + e.Message);
        }

        var start = new double[] {20, -40, 30, 10, 45, -30};
        var target = Operations.Forward(Arm, start);
        Status[] statuses;
        var all = Operations.AllAxisAngles(Arm, target, out statuses);
        int reachable = 0;
        for (int c = 0; c < 8; ++c)
        {
            if (statuses[c] == Status.NoAnswer) continue;
            ++reachable;
            double[] axes;
            bool within;
            Check(Operations.TryAxisAngles(Arm, target, c, out axes, out within), "TryAxisAngles " + c);
            Check(within == (statuses[c] == Status.Answered) && axes[0] == all[c, 0], "AxisAngles agrees " + c);
            Check(Near(Values(Operations.Forward(Arm, axes)), Values(target), 1e-6), "Forward of configuration " + c);
        }
        Check(reachable > 0, "some configuration is reachable");
        double[] nearest;
        int configuration;
        Check(Operations.TryNearestAxisAngles(Arm, target, start, false, out nearest, out configuration) &&
            Near(nearest, start, 1e-6), "TryNearestAxisAngles");
        Check(!Operations.TryNearestAxisAngles(Arm, new Pose(1e5, 0, 0, 0, 0, 0), start, true, out nearest,
            out configuration) && configuration == -1, "nothing near out of reach");
        try
        {
            Operations.Forward(Arm, new double[] {0, double.NaN, 0, 0, 0, 0});
            Check(false, "Forward of a not-a-number axis: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument, "Forward refuses a not-a-number axis");
        }
        // An array shorter than the library reads is refused before the call.
        var shortArrays = new Action[] {
            () => Operations.Forward(new double[] {150, 600, 115, 620, 100, 450}, start),
            () => Operations.Forward(Arm, new double[] {0, 0, 0}),
            () => Moves.CheckMove(Arm, new double[3], -1, true, start, true, null),
            () => Moves.CheckProgram(Arm, start, -1, new double[9], null),
            () => { bool spans; Operations.BaseFromPoints(new double[2], new double[3], new double[3], out spans); },
        };
        for (int k = 0; k < shortArrays.Length; ++k)
        {
            try
            {
                shortArrays[k]();
                Check(false, "a short array " + k + ": an exception");
            }
            catch (ArgumentException)
            {
            }
        }
        Check(Operations.StatusText(1) == "answered with a caveat" && Operations.Version().Length > 0, "texts");

        // Rotation forms: the wrappers size and pass the arrays of every form.
        var quaternions = Operations.ConvertPoses("pose", "quaternion", new double[] {1, 2, 3, 90, 0, 0, 4, 5, 6, 0, 0, 0});
        Check(quaternions.Length == 14 && Near(quaternions, new[] {1, 2, 3, Math.Sqrt(0.5), 0, 0, Math.Sqrt(0.5),
            4, 5, 6, 1, 0, 0, 0}, 1e-9), "ConvertPoses pose to quaternion");
        var matrices = Operations.ConvertPoses("quaternion", "matrix", quaternions);
        Check(matrices.Length == 32 && matrices[3] == 1 && matrices[15] == 1 && matrices[16 + 3] == 4, "to matrix");
        var euler = Operations.ConvertPoses("matrix", "euler-zyx-rad", matrices);
        Check(Near(euler, new[] {1, 2, 3, Math.PI / 2, 0, 0, 4, 5, 6, 0, 0, 0}, 1e-9), "to euler-zyx-rad");
        var halfway = Operations.InterpolatePoses("euler-ZYX", new double[] {0, 0, 0, 0, 0, 0},
            new double[] {10, 0, 0, 90, 0, 0}, new[] {0, 0.5, 1});
        Check(halfway.Length == 18 && Near(halfway, new double[] {0, 0, 0, 0, 0, 0, 5, 0, 0, 45, 0, 0, 10, 0, 0, 90, 0, 0},
            1e-12), "InterpolatePoses");
        double spreadLength, spreadDegrees;
        var mean = Operations.MeanPose("euler-ZYX", new double[] {0, 0, 0, 10, 0, 0, 2, 0, 0, -10, 0, 0}, null,
            out spreadLength, out spreadDegrees);
        Check(Near(mean, new double[] {1, 0, 0, 0, 0, 0}, 1e-12) && Math.Abs(spreadLength - 1) < 1e-12 &&
            Math.Abs(spreadDegrees - 10) < 1e-12, "MeanPose");
        double apartDegrees;
        double apart = Operations.PoseDistance("rotation-vector", new double[] {0, 0, 0, 0, 0, 0},
            new double[] {3, 4, 0, 0, 0, Math.PI}, out apartDegrees);
        Check(apart == 5 && apartDegrees == 180, "PoseDistance");
        try
        {
            Operations.ConvertPoses("quaternion", "pose", new double[] {0, 0, 0, 0, 0, 0, 0});
            Check(false, "a quaternion of length 0: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.NoAnswer, "a quaternion of length 0: no answer");
        }
        try
        {
            Operations.ConvertPoses("euler-ZZY", "pose", new double[6]);
            Check(false, "an unknown form: an exception");
        }
        catch (ArgumentException)
        {
        }
        Reports.SetReportHandler(null);
        RunHandEye();
    }

    // The views of a known camera on the flange and its target, made with
    // the library's pose algebra; both equations give them back.
    static void RunHandEye()
    {
        var camera = new Pose(40, -30, 90, 0, 5, 170);
        var target = new Pose(900, 100, 0, 90, 0, 10);
        var flanges = new[] {new Pose(800, 0, 500, 0, 0, 180), new Pose(850, 100, 450, 30, 20, 160),
            new Pose(750, -80, 520, -40, -15, -170), new Pose(820, 60, 480, 10, 35, 175)};
        var views = new double[16 * flanges.Length];
        for (int k = 0; k < flanges.Length; ++k)
        {
            var view = Operations.Compose(Operations.Compose(Operations.Invert(camera), Operations.Invert(flanges[k])),
                target);
            var m = Operations.ToMatrix(view);
            for (int i = 0; i < 16; ++i) views[16 * k + i] = m[i / 4, i % 4];
        }
        foreach (bool robotWorld in new[] {false, true})
        {
            var r = Operations.HandEye(Mount.Hand, ObservationForm.Matrix, flanges, views, robotWorld: robotWorld);
            Check(r.Status == Status.Answered && Near(Values(r.Camera), Values(camera), 1e-9) &&
                Near(Values(r.Target), Values(target), 1e-9) && r.RmsLength < 1e-9 && r.Residuals.GetLength(0) == 4,
                "HandEye, robotWorld " + robotWorld + ": " + r.Camera);
        }
        try
        {
            Operations.HandEye(Mount.Fixed, ObservationForm.Quaternion, flanges, views);
            Check(false, "HandEye refuses views of the wrong length");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument && e.Message == "VantrelHandEye: bad argument", "HandEye: " + e.Message);
        }
        views[5] = 2.0;
        try
        {
            Operations.HandEye(Mount.Hand, ObservationForm.Matrix, flanges, views, robotWorld: true);
            Check(false, "HandEye refuses a view that is no pose");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument, "HandEye refuses a view that is no pose: " + e.Message);
        }
    }

    // The Jacobian and the move checks through their wrappers.
    static void RunMoves()
    {
        double manipulability;
        double[] distances;
        var j = Moves.Jacobian(Arm, new double[] {0, -90, 90, 0, 45, 0}, false, out manipulability, out distances);
        Check(manipulability > 0 && Math.Abs(distances[0] - 45) < 1e-9 && Math.Abs(j[1, 0]) > 100, "Jacobian");
        var start = new double[] {1000, 0, 800, 0, 90, 0};
        var down = new double[] {1000, 0, 660, 0, 90, 0};
        var move = Moves.CheckMove(Arm, start, 0, true, down, false, null);
        Check(!move.Passes && move.Cause == MoveCause.AxisLimit && move.Axis == 2 && move.Limit == 35 && move.Upper &&
            Math.Abs(move.Fraction * 140 - 73) <= 1, "CheckMove: A2 at its upper limit at " + move.Fraction);
        Check(move.Fractions.Length == move.Axes.GetLength(0) && move.Fractions[move.Fractions.Length - 1] == move.Fraction &&
            move.Axes[move.Fractions.Length - 1, 1] > 35, "CheckMove: the samples end at the failing one");
        var program = new double[] {0, 0, 1000, 100, 800, 0, 90, 0, 0, 0, 1000, 100, 660, 0, 90, 0};
        var answers = Moves.CheckProgram(Arm, start, 0, program, null);
        Check(answers.Length == 2 && answers[0].Passes && answers[1].Cause == MoveCause.AxisLimit, "CheckProgram");
        try
        {
            Moves.CheckMove(Arm, start, 0, true, new double[] {1000, 0, double.NaN, 0, 90, 0}, false, null);
            Check(false, "CheckMove of a not-a-number target: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument, "CheckMove refuses a not-a-number target");
        }
    }

    // The best-fit report: a pair left out is predicted, a weight of 2 is the
    // pair given twice, bad weights throw.
    static void RunBestFitReport()
    {
        var measured = new[] {new double[] {0, 0, 0}, new double[] {400, 0, 0}, new double[] {0, 300, 0},
            new double[] {0, 0, 200}, new double[] {380, 290, 150}, new double[] {120, -80, 60}};
        var turn = new Pose(25, -12.5, 4, 8, -3, 5);
        var reference = new double[measured.Length][];
        for (int k = 0; k < measured.Length; ++k)
        {
            var moved = Operations.TransformPoints(turn, new[,] {{measured[k][0], measured[k][1], measured[k][2]}});
            reference[k] = new[] {moved[0, 0], moved[0, 1], moved[0, 2]};
        }
        reference[2][1] += 5.0;
        var left = BestFitCalibration.BestFit(1, measured, reference, null, new[] {2});
        Check(left.Status == Status.Answered && Near(Values(left.Pose), Values(turn), 1e-9) && left.Rms < 1e-9 &&
            Math.Abs(left.ResidualLengths[2] - 5.0) < 1e-9 && left.PairsCounted == 5 && left.WithinThreshold &&
            left.Undetermined.Length == 0, "BestFitCalibration.BestFit with pair 2 left out");
        var weights = new double[] {1, 1, 1, 1, 1, 2};
        var weighted = BestFitCalibration.BestFit(1, measured, reference, weights, null, 10.0);
        var twiceMeasured = new[] {measured[0], measured[1], measured[2], measured[3], measured[4], measured[5],
            measured[5]};
        var twiceReference = new[] {reference[0], reference[1], reference[2], reference[3], reference[4],
            reference[5], reference[5]};
        var twice = BestFitCalibration.BestFit(1, twiceMeasured, twiceReference, null, null, 10.0);
        Check(weighted.Status == Status.Answered && Near(Values(weighted.Pose), Values(twice.Pose), 1e-9) &&
            Math.Abs(weighted.Rms - twice.Rms) < 1e-9 * twice.Rms, "a weight of 2 is the pair given twice");
        try
        {
            BestFitCalibration.BestFit(1, measured, reference, new double[] {1, 1, -1, 1, 1, 1});
            Check(false, "a negative weight: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument, "BestFitCalibration.BestFit refuses a negative weight");
        }
    }

    // The base from many points: exact points give the base back, one point in each the
    // three-point base, points on one line no answer with the line named.
    static void RunBaseReport()
    {
        double c = Math.Cos(Math.PI / 6), s = Math.Sin(Math.PI / 6);
        var origin = new double[] {100, 200, 50};
        var onX = new[] {new[] {100 + 300 * c, 200 + 300 * s, 50}, new[] {100 + 600 * c, 200 + 600 * s, 50}};
        var inXY = new[] {new[] {100 - 400 * s, 200 + 400 * c, 50}, new[] {100 - 400 * s + 100 * c, 200 + 400 * c + 100 * s, 50}};
        var r = BaseCalibration.FromPoints(origin, onX, inXY);
        Check(r.Status == Status.Answered && Math.Abs(r.Base.X - 100) < 1e-9 && Math.Abs(r.Base.A - 30) < 1e-6 &&
            Math.Abs(r.Base.B) < 1e-9 && r.Max < 1e-9 && r.ResidualLengths.Length == 4 && r.Undetermined.Length == 0,
            "BaseCalibration.FromPoints");
        bool noPlane;
        var three = Operations.BaseFromPoints(origin, onX[0], inXY[0], out noPlane);
        var one = BaseCalibration.FromPoints(origin, new[] {onX[0]}, new[] {inXY[0]});
        Check(one.Status == Status.Answered && Math.Abs(one.Base.A - three.A) < 1e-9 && Math.Abs(one.Base.Y - three.Y) < 1e-9,
            "BaseCalibration.FromPoints of three points");
        var free = BaseCalibration.FromPoints(origin, onX, onX);
        Check(free.Status == Status.NoAnswer && double.IsNaN(free.Base.X) && free.Undetermined.Length == 1 &&
            Math.Abs(free.Undetermined[0][0] - c) < 1e-9, "BaseCalibration.FromPoints: the XY points on the X line");
        try
        {
            BaseCalibration.FromPoints(origin, new double[0][], inXY);
            Check(false, "BaseCalibration.FromPoints of no X points: an exception");
        }
        catch (VantrelException e)
        {
            Check(e.Status == Status.BadArgument, "BaseCalibration.FromPoints refuses an empty list");
        }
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
        RunOperations();
        RunMoves();
        RunBaseReport();
        RunBestFitReport();
        Console.WriteLine("{0} passed, {1} failed", passed, failed);
        return failed == 0 ? 0 : 1;
    }
}
