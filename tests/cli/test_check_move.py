"""vantrel check-move: the answer against the C function's bits, programs,
the drawing, refusals and the time a program of 1,000 moves takes."""

import ctypes
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
EXPORTS_LIBRARY = os.environ.get("VANTREL_EXPORTS_LIBRARY", "")
ARM = os.path.join(EXAMPLES, "arm.json")
START = "1000,0,800,0,90,0"
DOWN = "1000,0,660,0,90,0"


def run(*args):
    return subprocess.run([CLI, *[str(a) for a in args]], capture_output=True, text=True, timeout=60)


def check(*args):
    done = run("--json", "check-move", ARM, *args)
    if done.returncode != 0:
        raise AssertionError(f"{args}: {done.returncode} {done.stderr}")
    return json.loads(done.stdout)


def write(directory, name, text):
    path = os.path.join(directory, name)
    with open(path, "w") as file:
        file.write(text)
    return path


class CheckMoveTest(unittest.TestCase):
    def test_the_straight_move_down_fails_at_the_limit_of_axis_2(self):
        document = check("--from", START, "--to", DOWN)
        self.assertFalse(document["passes"])
        self.assertEqual((document["cause"], document["axis"], document["limit"], document["upper"]),
                         ("axis limit", 2, 35.0, True))
        self.assertLessEqual(abs(document["fraction"] * 140 - 73), 1)
        self.assertEqual(len(document["samples"]), document["sampleCount"])
        self.assertGreater(document["samples"][-1]["axes"][1], 35.0)
        text = run("check-move", ARM, "--from", START, "--to", DOWN)
        self.assertEqual(text.returncode, 0)
        self.assertIn("FAILS: fails at fraction 0.521429: A2 at its upper limit 35.000000", text.stdout)
        self.assertEqual(run("--strict", "check-move", ARM, "--from", START, "--to", DOWN).returncode, 3)

    @unittest.skipUnless(EXPORTS_LIBRARY, "the shared library is not loadable here")
    def test_same_bits_as_the_c_function(self):
        library = ctypes.CDLL(EXPORTS_LIBRARY)
        d = ctypes.c_double
        arm = json.load(open(ARM))
        g = arm["geometry"]
        values = [g[k] for k in ("shoulderOffset", "upperArmLength", "forearmOffset", "forearmLength",
                                 "flangeDistance", "shoulderHeight")]
        values += arm["limits"]["upper"] + arm["limits"]["lower"]
        values += arm["frames"]["root"] + arm["frames"]["base"] + arm["frames"]["tool"]
        for args, start, configuration, kind, end_is_axes, end in [
                (("--from", START, "--to", DOWN), START, 0, 0, 0, DOWN),
                (("--from-axes", "0,-60,90,0,20,0", "--to-axes", "40,-50,80,10,-20,30", "--axis"),
                 "0,-60,90,0,20,0", -1, 1, 1, "40,-50,80,10,-20,30"),
                (("--from", START, "--configuration", "0", "--to", "1000,100,800,0,90,0", "--axis", "--step",
                  "0.5"), START, 0, 1, 0, "1000,100,800,0,90,0")]:
            with self.subTest(args):
                options = (d * 9)(0.5 if "0.5" in args else 1, 1, 0.1, 0.1, 1, 10, 10, 1e-9, 1)
                result, samples, count = (d * 16)(), (d * 7000)(), ctypes.c_int()
                status = library.VantrelCheckMove((d * 36)(*values), (d * 6)(*map(float, start.split(","))),
                                                  configuration, kind, end_is_axes,
                                                  (d * 6)(*map(float, end.split(","))), options, result, samples,
                                                  1000, ctypes.byref(count))
                self.assertEqual(status, 0)
                document = check(*args)
                self.assertEqual(document["passes"], result[0] == 1.0)
                self.assertEqual(document["fraction"].hex(), result[1].hex())
                self.assertEqual([v.hex() for v in document["endAxes"]], [v.hex() for v in result[10:16]])
                self.assertEqual(document["sampleCount"], count.value)
                flat = [v for s in document["samples"] for v in [s["fraction"], *s["axes"]]]
                self.assertEqual([v.hex() for v in flat], [v.hex() for v in samples[:7 * count.value]])

    def test_a_program_goes_on_from_where_each_move_ended(self):
        document = check("--from", START, "--program", os.path.join(EXAMPLES, "program.csv"))
        moves = document["moves"]
        self.assertEqual([m["label"] for m in moves], ["sideways", "back", "turn", "return", "down"])
        self.assertEqual([m["passes"] for m in moves], [True, True, True, True, False])
        for before, after in zip(moves, moves[1:]):
            self.assertEqual(after["startAxes"], before["endAxes"])
        alone = check("--from-axes", ",".join(repr(v) for v in moves[-1]["startAxes"]), "--to", DOWN)
        self.assertEqual(alone["fraction"], moves[-1]["fraction"])
        self.assertEqual(alone["endAxes"], moves[-1]["endAxes"])

    def test_a_program_goes_on_after_a_failing_move_and_names_each(self):
        # "flip" crosses the wrist singularity; the program goes on from its
        # target axes; "down" runs A2 into its limit, and its target lies
        # beyond it, so the program stops there.
        flip = "0,27.486864,-31.828859,0,-4,0"
        with tempfile.TemporaryDirectory() as directory:
            program = write(directory, "program.csv",
                            "flip,axis,axes," + flip + "\n"
                            "on,axis,axes,0,27.486864,-31.828859,0,-10,0\n"
                            "down,linear,pose," + DOWN + "\n"
                            "back,linear,pose," + START + "\n")
            document = check("--from", START, "--program", program)
            self.assertFalse(document["passes"])
            self.assertEqual((document["moveCount"], document["failingMoves"], document["stopped"]), (4, 2, True))
            moves = document["moves"]
            self.assertEqual([(m["label"], m["passes"], m["cause"]) for m in moves],
                             [("flip", False, "singularity"), ("on", True, None), ("down", False, "axis limit")])
            self.assertEqual(moves[1]["startAxes"], [float(v) for v in flip.split(",")])
            self.assertEqual(moves[2]["startAxes"], moves[1]["endAxes"])
            text = run("check-move", ARM, "--from", START, "--program", program, "--precision", "3")
            self.assertEqual(text.returncode, 0, text.stderr)
            lines = text.stdout.splitlines()
            self.assertEqual(lines[0], "program " + program + ": 3 of 4 moves checked")
            self.assertEqual(lines[1], "FAILS: move flip fails at fraction " + format(moves[0]["fraction"], ".3f") +
                             ": wrist singularity, distance " + format(moves[0]["amount"], ".3f"))
            beyond = run("--json", "check-move", ARM, "--from", START, "--program", program, "--samples")
            a2 = json.loads(beyond.stdout)["moves"][2]["samples"][-1]["axes"][1]
            self.assertGreater(a2, 35.0)
            self.assertEqual(lines[2], "FAILS: move down fails at fraction " + format(moves[2]["fraction"], ".3f") +
                             ": A2 at its upper limit 35.000 (" + format(a2, ".3f") + " at the failing sample)")
            self.assertEqual(lines[3], "the program stops after move down: the arm cannot stand at its target "
                             "(out of reach in configuration 4 or beyond a limit)")
            strict = run("--strict", "check-move", ARM, "--from", START, "--program", program)
            self.assertEqual(strict.returncode, 3)
            self.assertIn("move flip fails", strict.stderr)

    def test_the_drawing_marks_the_failing_point(self):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "move.svg")
            self.assertEqual(run("check-move", ARM, "--from", START, "--to", DOWN, "--svg", path).returncode, 0)
            root = ElementTree.parse(path).getroot()
            svg = "{http://www.w3.org/2000/svg}"
            self.assertEqual(len(root.findall(f"{svg}polyline")), 6)
            circles = root.findall(f"{svg}circle")
            self.assertEqual(len(circles), 6)
            self.assertEqual(sorted(c.get("r") for c in circles), ["3"] * 5 + ["5"])
            texts = "".join(t.text or "" for t in root.iter(f"{svg}text"))
            self.assertIn("A2 at its upper limit", texts)
            passing = os.path.join(directory, "pass.svg")
            self.assertEqual(run("check-move", ARM, "--from", START, "--to", "1000,100,800,0,90,0", "--svg",
                                 passing).returncode, 0)
            self.assertEqual(ElementTree.parse(passing).getroot().findall(f"{svg}circle"), [])

    def test_a_move_that_cannot_be_checked_keeps_the_moves_before_it(self):
        with tempfile.TemporaryDirectory() as directory:
            far = write(directory, "far.csv", "a,linear,pose,1000,0,790,0,90,0\nb,axis,axes,0,0,0,0,1e9,0\n"
                                              "c,linear,pose," + START + "\n")
            # At steps of 2e-5 mm move a takes 50,001 samples, b 5,000,001.
            small = write(directory, "small.csv", "a,linear,pose,1000,0,799,0,90,0\nb,linear,pose,1000,0,699,0,90,0\n"
                                                  "c,linear,pose," + START + "\n")
            for program, options, status, reason in [
                    (far, (), 1, "b: the move cannot be checked: more than 1,000,000 samples even at steps of 1 and 1 "
                                 "degree"),
                    (small, ("--step", "2e-5"), 2, "b: --step 2e-5 and --step-angle 1 are too small")]:
                with self.subTest(options):
                    text = run("check-move", ARM, "--from", START, "--program", program, "--precision", "3", *options)
                    self.assertEqual(text.returncode, status, text.stderr)
                    self.assertIn(reason, text.stderr)
                    lines = text.stdout.splitlines()
                    self.assertEqual(lines[0], "program " + program + ": 1 of 3 moves checked")
                    self.assertEqual([line.split()[0] for line in lines[2:]], ["start", "a"])
                    done = run("--json", "check-move", ARM, "--from", START, "--program", program, *options)
                    self.assertEqual(done.returncode, status)
                    document = json.loads(done.stdout)
                    self.assertEqual((document["passes"], document["stopped"], len(document["moves"])), (False, False, 1))
                    self.assertTrue(document["moves"][0]["passes"])
                    self.assertEqual(document["notCheckable"]["label"], "b")
                    self.assertIn(reason, document["notCheckable"]["reason"])

    def test_a_start_outside_the_limits_fails_at_once_and_says_so(self):
        for target in (("--to", START), ("--to-axes", "0,0,0,0,0,0", "--axis")):
            with self.subTest(target):
                text = run("check-move", ARM, "--from-axes", "0,0,0,0,200,0", *target, "--precision", "3")
                self.assertEqual(text.returncode, 0, text.stderr)
                lines = text.stdout.splitlines()
                self.assertEqual(lines[0].split(",")[1], " 1 sample")
                self.assertEqual(lines[1], "FAILS: fails at fraction 0.000: A5 beyond its upper limit 130.000 at the "
                                           "start (200.000)")
                self.assertNotIn("nan", text.stdout)

    def test_bad_input_is_refused_with_a_clear_message(self):
        with tempfile.TemporaryDirectory() as directory:
            bad_kind = write(directory, "kind.csv", "a,jump,pose," + DOWN + "\n")
            bad_number = write(directory, "number.csv", "a,linear,pose,1000,0,nan,0,90,0\n")
            short = write(directory, "short.csv", "a,linear,pose,1000,0\n")
            empty = write(directory, "empty.csv", "label,kind,target,x,y,z,a,b,c\n")
            for args, status, fragment in [
                    (("--from", "1000,0,nan,0,90,0", "--to", DOWN), 2, "--from"),
                    (("--from", START, "--to", "1000,0,inf,0,90,0"), 2, "--to"),
                    (("--from", START, "--from-axes", "0,0,0,0,0,0", "--to", DOWN), 2, "--from-axes"),
                    (("--to", DOWN), 2, "--from"),
                    (("--from", START), 2, "--to"),
                    (("--from", START, "--to", DOWN, "--to-axes", "0,0,0,0,0,0"), 2, "--to"),
                    (("--from", START, "--to", DOWN, "--linear", "--axis"), 2, "--axis"),
                    (("--from", START, "--to", DOWN, "--step", "0"), 2, "--step"),
                    (("--from", START, "--to", DOWN, "--step", "-1"), 2, "--step"),
                    (("--from", START, "--to", DOWN, "--wrist-threshold", "-0.1"), 2, "--wrist-threshold"),
                    (("--from", START, "--to", DOWN, "--configuration", "8"), 2, "--configuration"),
                    (("--from-axes", "0,0,0,0,0", "--to", DOWN), 2, "6 axis values"),
                    (("--from", START, "--to", DOWN, "--step", "1e-7"), 2, "--step 1e-7 and --step-angle 1 are too small"),
                    (("--from-axes", "0,0,0,0,1e308,0", "--to", DOWN), 2, "The start axes give no finite tool pose"),
                    (("--from", "5000,0,800,0,90,0", "--to", DOWN), 1, "out of reach"),
                    (("--from", START, "--program", bad_kind), 2, "line 1: the kind must be linear or axis"),
                    (("--from", START, "--program", bad_number), 2, "line 1"),
                    (("--from", START, "--program", short), 2, "expected LABEL,KIND,TARGET"),
                    (("--from", START, "--program", empty), 2, "no moves"),
                    (("--from", START, "--program", os.path.join(directory, "missing.csv")), 2, "missing.csv"),
                    (("--from", START, "--to", DOWN, "--svg", ""), 2, "svg"),
                    (("--from", START, "--to", DOWN, "--svg", ARM), 2, "svg")]:
                with self.subTest(args):
                    done = run("check-move", ARM, *args)
                    self.assertEqual(done.returncode, status, done.stderr)
                    self.assertEqual(done.stdout, "")
                    self.assertIn(fragment, done.stderr)
            for args, fragment in [(("-", "--from", START, "--program", "-"), "standard input"),
                                   ((os.path.join(directory, "none.json"), "--from", START, "--to", DOWN),
                                    "none.json")]:
                with self.subTest(args):
                    done = run("check-move", *args)
                    self.assertEqual(done.returncode, 2, done.stderr)
                    self.assertEqual(done.stdout, "")
                    self.assertIn(fragment, done.stderr)

    @unittest.skipIf(not EXPORTS_LIBRARY, "timed only without sanitizers")
    def test_a_program_of_1000_moves_at_1_mm_steps_takes_under_a_second(self):
        corners = ["900,-50,700,10,150,0", "900,50,700,10,150,10", "900,50,800,10,140,10", "900,-50,800,10,140,0"]
        with tempfile.TemporaryDirectory() as directory:
            program = write(directory, "square.csv",
                            "".join(f"m{n},linear,pose,{corners[n % 4]}\n" for n in range(1000)))
            best = float("inf")
            for _ in range(3):
                begin = time.perf_counter()
                done = run("check-move", ARM, "--from", corners[3], "--program", program)
                best = min(best, time.perf_counter() - begin)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("1000 of 1000 moves checked\npasses\n", done.stdout)
            self.assertLess(best, 1.0)


class LimitToleranceTest(unittest.TestCase):
    # The tool pose of axes with A2 exactly at its +35 limit: the solution
    # comes back 1.4e-14 past it, within the 1e-9 degree tolerance.
    AT_LIMIT = ("-21.397439238758622,-1072.7224058069341,527.2209872809137,-178.48861227234295,"
                "-40.81933179666135,-140.59354532913764")

    def test_the_single_answer_and_all_configurations_agree(self):
        one = json.loads(run("--json", "axis-angles", ARM, "--target", self.AT_LIMIT).stdout)
        self.assertGreater(one["axes"][1]["angle"], 35.0)
        self.assertTrue(one["withinLimits"])
        self.assertTrue(all(axis["withinLimits"] for axis in one["axes"]))
        every = json.loads(run("--json", "axis-angles", ARM, "--target", self.AT_LIMIT, "--all").stdout)
        first = every["solutions"][0]
        self.assertEqual(first["axes"][1]["angle"], one["axes"][1]["angle"])
        self.assertTrue(first["withinLimits"] and all(axis["withinLimits"] for axis in first["axes"]))
        axes = ",".join(repr(a["angle"]) for a in one["axes"])
        self.assertTrue(json.loads(run("--json", "forward", ARM, "--axes", axes).stdout)["withinLimits"])
        text = run("axis-angles", ARM, "--target", self.AT_LIMIT).stdout
        self.assertNotIn("OUTSIDE", text)


if __name__ == "__main__":
    if not CLI:
        sys.exit("VANTREL_CLI is not set")
    unittest.main()
