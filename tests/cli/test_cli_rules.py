"""The tool holds its inputs to the documented rules: an arm that is no arm is
refused by every command that reads one, a list's configuration field is a
whole number in decimal digits, and --jobs runs on at most the cores."""

import json
import os
import subprocess
import tempfile
import unittest

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
ARM = os.path.join(EXAMPLES, "arm.json")


def run(*args, stdin=None):
    return subprocess.run([CLI, *[str(a) for a in args]], capture_output=True, text=True, timeout=120, input=stdin)


class RulesTestCase(unittest.TestCase):
    def setUp(self):
        if not CLI:
            self.skipTest("VANTREL_CLI is not set")
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def path(self, name, text):
        path = os.path.join(self.directory.name, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path


class ArmRuleTest(RulesTestCase):
    def arm(self, name, change):
        with open(ARM, encoding="utf-8") as file:
            document = json.load(file)
        change(document)
        return self.path(name, json.dumps(document))

    def commands(self, arm):
        return [
            ["axis-angles", arm, "--target", "1000,0,800,0,90,0"],
            ["axis-angles", arm, "--target", "1000,0,800,0,90,0", "--all"],
            ["forward", arm, "--axes", "0,10,-10,0,20,0"],
            ["check-move", arm, "--from-axes", "0,10,-10,0,20,0", "--to-axes", "0,12,-10,0,20,0", "--axis"],
        ]

    def test_an_arm_that_is_no_arm_is_refused_by_every_command(self):
        cases = [
            # name, change, message
            ("negative upper arm", lambda d: d["geometry"].update(upperArmLength=-600),
             "Arm: the length upperArmLength is negative"),
            ("negative shoulder offset", lambda d: d["geometry"].update(shoulderOffset=-1e-9),
             "Arm: the length shoulderOffset is negative"),
            ("negative forearm", lambda d: d["geometry"].update(forearmLength=-620),
             "Arm: the length forearmLength is negative"),
            ("negative flange distance", lambda d: d["geometry"].update(flangeDistance=-100),
             "Arm: the length flangeDistance is negative"),
            ("crossed limits", lambda d: d["limits"]["lower"].__setitem__(2, 160),
             "limits of axis 3: the lower limit is above the upper limit"),
        ]
        for name, change, message in cases:
            arm = self.arm(name.replace(" ", "_") + ".json", change)
            for command in self.commands(arm):
                with self.subTest(name, command=command[0]):
                    result = run(*command)
                    self.assertEqual(result.returncode, 2, result.stderr)
                    self.assertEqual(result.stdout, "")
                    self.assertEqual(result.stderr, f"vantrel: error: {arm}: {message}\n")
            with self.subTest(name, command="list"):
                result = run("axis-angles", arm, "--input", "-", stdin="1000,0,800,0,90,0\n")
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn(message, result.stderr)

    def test_a_side_offset_and_a_height_of_either_sign_are_an_arm(self):
        def change(document):
            document["geometry"].update(forearmOffset=-115, shoulderHeight=-450, shoulderOffset=0)
        arm = self.arm("signs.json", change)
        pose = run("forward", arm, "--axes", "0,10,-10,0,20,0", "--json")
        self.assertEqual(pose.returncode, 0, pose.stderr)
        tool = json.loads(pose.stdout)["pose"]
        target = ",".join(repr(tool[k]) for k in "XYZABC")
        axes = run("axis-angles", arm, "--target", target, "--json")
        self.assertEqual(axes.returncode, 0, axes.stderr)
        found = [axis["angle"] for axis in json.loads(axes.stdout)["axes"]]
        for value, expected in zip(found, (0, 10, -10, 0, 20, 0)):
            self.assertAlmostEqual(value, expected, places=9)


class ConfigurationLineTest(RulesTestCase):
    def test_the_configuration_of_a_line_is_decimal_digits(self):
        target = "1000,0,800,0,90,0"
        reference = run("axis-angles", ARM, "--input", "-", "--configuration", "4", stdin=target + "\n")
        self.assertEqual(reference.returncode, 0, reference.stderr)
        for field in ("4", " 4 ", "04", "\t4"):
            with self.subTest(field=field):
                result = run("axis-angles", ARM, "--input", "-", "--configuration", "line",
                             stdin=f"{target},{field}\nP2,{target},{field}\n")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, reference.stdout + "P2," + reference.stdout)
        refused = [
            # field, message after "line 2: "
            ("7.0", "field 7: '7.0' is not a whole number (decimal digits only)"),
            ("-0", "field 7: '-0' is not a whole number (decimal digits only)"),
            ("+4", "field 7: '+4' is not a whole number (decimal digits only)"),
            ("4e0", "field 7: '4e0' is not a whole number (decimal digits only)"),
            ("8", "field 7: the configuration must be a whole number from 0 to 7"),
            ("x", "field 7: 'x' is not a number"),
        ]
        for field, message in refused:
            with self.subTest(field=field):
                result = run("axis-angles", ARM, "--input", "-", "--configuration", "line",
                             stdin=f"{target},4\n{target},{field}\n")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, reference.stdout)
                self.assertEqual(result.stderr, f"vantrel: error: standard input line 2: {message}\n")
                if "decimal digits" in message:
                    labelled = run("axis-angles", ARM, "--input", "-", "--configuration", "line",
                                   stdin=f"P1,{target},{field}\n")
                    self.assertIn(message.replace("field 7", "field 8"), labelled.stderr)


def peak_memory(*args):
    """The output of the tool and its peak resident memory in KiB."""
    with tempfile.TemporaryFile() as out:
        process = subprocess.Popen([CLI, *args], stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        out.seek(0)
        return os.waitstatus_to_exitcode(status), out.read(), usage.ru_maxrss


class JobsCapTest(RulesTestCase):
    def test_more_jobs_than_cores_run_on_the_cores(self):
        cores = len(os.sched_getaffinity(0))
        if cores >= 1024:
            self.skipTest("1024 cores or more")
        targets = self.path("targets.csv", "".join(
            f"{900 + i % 200},{i % 100 - 50},{700 + i % 150},0,90,0\n" for i in range(200000)))
        arguments = ["axis-angles", ARM, "--input", targets]
        status, on_cores, memory_on_cores = peak_memory(*arguments, "--jobs", str(cores))
        self.assertEqual(status, 0)
        status, on_many, memory_on_many = peak_memory(*arguments, "--jobs", "1024")
        self.assertEqual(status, 0)
        self.assertEqual(on_many, on_cores)
        # 1024 threads would hold the whole list in memory (about 60 MB more).
        self.assertLess(memory_on_many, memory_on_cores * 1.5 + 8192, (memory_on_cores, memory_on_many))


if __name__ == "__main__":
    unittest.main()
