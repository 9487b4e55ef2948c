using System;
using Vantrel;

static class Demo
{
    static void Main()
    {
        // Reports come here instead of a message box; keep Reports' handler set.
        Reports.SetHandler(text => Console.WriteLine("report: " + text));

        var pose = new Pose(100, 0, 0, 90, 0, 0);
        var offset = new Pose(10, 0, 0, 0, 0, 0);
        Console.WriteLine(Geometry.ShiftInBase(pose, offset));
        Console.WriteLine(Geometry.ShiftInTool(pose, offset, tcp: true));

        // The declarations themselves: the pose in six variables, passed by ref.
        double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
        NativeMethods.ShiftInBase(0, 10, 0, 0, double.NaN, 0, 0, ref x, ref y, ref z, ref a, ref b, ref c);

        Reports.SetHandler(null);
    }
}
