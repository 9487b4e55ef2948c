"""Labels and list lines through the tool: a number is never a label, labels
that are no UTF-8 text are refused before anything is written, automatic names
do not pass for the user's, and the messages about lines and files name them
and stay short."""

import json
import os
import subprocess
import tempfile
import unittest
import xml.dom.minidom

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
ARM = os.path.join(EXAMPLES, "arm.json")
TOOL_POINT_8 = os.path.join(EXAMPLES, "tool_point_8.csv")
PROGRAM = os.path.join(EXAMPLES, "program.csv")
START = "1000,0,800,0,90,0"

HINT = "a label is a field that is not a number (write P1, not 1)"


def run(*args, stdin=b"", stdout=subprocess.PIPE):
    words = [a if isinstance(a, bytes) else str(a) for a in args]
    return subprocess.run([CLI, *words], stdout=stdout, stderr=subprocess.PIPE, timeout=60, input=stdin)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


class LabelTestCase(unittest.TestCase):
    def setUp(self):
        if not CLI:
            self.skipTest("VANTREL_CLI is not set")
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def tool_point_file(self, name, first_label, second_label=b"P2"):
        """tool_point_8.csv with the labels of its first two poses replaced
        (b"" drops the label)."""
        lines = read_bytes(TOOL_POINT_8).split(b"\n")
        for k, label in ((1, first_label), (2, second_label)):
            rest = lines[k].split(b",", 1)[1]
            lines[k] = label + b"," + rest if label else rest
        path = self.path(name)
        write_bytes(path, b"\n".join(lines))
        return path


class NumericLabelTest(LabelTestCase):
    """One rule for every list: a line of one number too many is refused with
    the count, after the lines before it, instead of read one column over."""

    LISTS = [
        (["shift", "base", "--input", "-", "0,0,0,0,0,0"], "p,1,2,3,0,0,0", "1,2,3,0,0,0,7", 7),
        (["convert", "--from", "pose", "--to", "quaternion", "--input", "-"], "p,1,2,3,0,0,0", "1,2,3,0,0,0,7", 7),
        (["convert", "--from", "quaternion", "--to", "pose", "--input", "-"], "p,1,2,3,1,0,0,0", "9,1,2,3,1,0,0,0",
         8),
        (["transform-points", "--pose", "0,0,0,0,0,0", "--input", "-"], "p,1,2,3", "1,1,2,3", 4),
        (["base-from-points", "--input", "-"], "b,0,0,0,1,0,0,0,1,0", "1,0,0,0,1,0,0,0,1,0", 10),
        (["axis-angles", ARM, "--input", "-"], "t," + START, START + ",3", 7),
        (["axis-angles", ARM, "--input", "-", "--configuration", "line"], "t," + START + ",0", "1," + START + ",0",
         8),
        (["forward", ARM, "--input", "-"], "a,0,0,0,0,45,0", "1,0,0,0,0,45,0", 7),
    ]

    def test_a_number_is_never_a_label(self):
        for args, good, bad, count in self.LISTS:
            with self.subTest(args=args):
                alone = run(*args, stdin=(good + "\n").encode())
                self.assertEqual(alone.returncode, 0, alone.stderr)
                result = run(*args, stdin=(good + "\n" + bad + "\n").encode())
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, alone.stdout)
                self.assertIn(f"standard input line 2: expected ", result.stderr.decode())
                self.assertIn(f"got {count} numbers; {HINT}", result.stderr.decode())

    def test_words_and_empty_fields_stay_labels_and_numbers_in_other_forms_are_named(self):
        shift = ["shift", "base", "--input", "-", "10,0,0,0,0,0"]
        kept = run(*shift, stdin=b"base 1,1,2,3,0,0,0\n,1,2,3,0,0,0\n1e5x,1,2,3,0,0,0\n")
        self.assertEqual(kept.returncode, 0, kept.stderr)
        self.assertEqual(kept.stdout.decode().splitlines(),
                         ["base 1,11,2,3,0,-0,0", ",11,2,3,0,-0,0", "1e5x,11,2,3,0,-0,0"])
        for first, fragment in (("nan", "field 1: 'nan' is not a finite number"),
                                ("0x10", "field 1: '0x10' is hexadecimal"),
                                ("1e400", "field 1: '1e400' is too large"),
                                ('"2"', "field 1: '\"2\"' is quoted")):
            with self.subTest(first=first):
                result = run(*shift, stdin=f"{first},1,2,3,0,0,0\n".encode())
                self.assertEqual(result.returncode, 2)
                self.assertIn("standard input line 1: " + fragment, result.stderr.decode())

    def test_whole_file_readers_say_why_a_number_is_no_label(self):
        path = self.tool_point_file("numbered.csv", b"1")
        result = run("tool-point", path)
        self.assertEqual(result.returncode, 2)
        self.assertIn(f"{path} line 2: expected 6 comma-separated numbers, got 7; {HINT}", result.stderr.decode())

    def test_quotes_and_a_trailing_comma_are_named(self):
        for line, fragment in (('"a,b",1,2,3,0,0,0', "quotes are not read, so no field can hold a comma"),
                               ("P1,1,2,3,0,0,0,", "got more than 7 fields; the line ends with ','"),
                               ("1,2,3,0,0,0,", "got 7 fields; the line ends with ','")):
            with self.subTest(line=line):
                result = run("shift", "base", "--input", "-", "0,0,0,0,0,0", stdin=(line + "\n").encode())
                self.assertEqual(result.returncode, 2)
                self.assertIn(fragment, result.stderr.decode())


class LabelTextTest(LabelTestCase):
    """A label that is no UTF-8 text or holds a control character is refused
    when its file is read: no JSON fault, no drawing that is no XML."""

    def bad_inputs(self, label):
        tool = self.tool_point_file("tp.csv", label)
        points = self.path("points.csv")
        write_bytes(points, b"O,0,0,0\n" + label + b",100,0,0\nY1,0,100,0\n")
        program = self.path("program.csv")
        write_bytes(program, read_bytes(PROGRAM).replace(b"sideways", label))
        return [(["tool-point", tool], tool, 2),
                (["base-from-points", "--points", points], points, 2),
                (["check-move", ARM, "--from", START, "--program", program], program, 2)]

    def test_labels_that_are_no_text_are_refused_with_file_line_and_label(self):
        for label, shown, reason in ((b"X\xff1", "'X\\xFF1'", "is not UTF-8 text"),
                                     (b"X\xc3", "'X\\xC3'", "is not UTF-8 text"),
                                     (b"X\xed\xa0\x80", "'X\\xED\\xA0\\x80'", "is not UTF-8 text"),
                                     (b"X\x1b[31m", "'X\\x1B[31m'", "holds a control character")):
            for args, path, line in self.bad_inputs(label):
                for extra in ([], ["--json"], ["--svg", self.path("drawing.svg")]):
                    with self.subTest(label=label, command=args[0], extra=extra):
                        result = run(*args, *extra)
                        self.assertEqual(result.returncode, 2, result.stderr)
                        self.assertEqual(result.stdout, b"")
                        self.assertEqual(result.stderr.decode("utf-8"),
                                         f"vantrel: error: {path} line {line}: the label {shown} {reason}"
                                         + ("; save the file as UTF-8" if "UTF-8" in reason else "") + "\n")
                        self.assertFalse(os.path.exists(self.path("drawing.svg")))

    def test_utf8_labels_reach_json_and_drawings_whole(self):
        label = "Spitze \u00fc \u2192 \U0001F527"
        path = self.tool_point_file("tp.csv", label.encode())
        result = run("tool-point", path, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(json.loads(result.stdout)["residuals"][0]["label"], label)
        drawing = self.path("drawing.svg")
        result = run("tool-point", path, "--svg", drawing)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(label, xml.dom.minidom.parse(drawing).toxml())

    def test_text_that_is_no_utf8_never_breaks_a_json_document(self):
        # A file name is no label; JSON writes it with U+FFFD instead of failing.
        name = os.path.join(os.fsencode(self.directory.name), b"p\xff.csv")
        write_bytes(name, read_bytes(PROGRAM))
        result = run("check-move", ARM, "--from", START, "--program", name, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(json.loads(result.stdout)["program"].endswith("p\ufffd.csv"))


class LabelNameTest(LabelTestCase):
    """The names given to unlabelled lines never pass for the user's labels."""

    def test_an_automatic_name_that_the_file_uses_is_named_as_such(self):
        cases = [(b"P2", b"", 3, "the line has no label, and 'P2', the name it would be given, is the label of line 2"),
                 (b"", b"P1", 2, "the line has no label, and 'P1', the name it would be given, is the label of line 3"),
                 (b"same", b"same", 3, "the label 'same' is used twice (also on line 2)")]
        for first, second, line, fragment in cases:
            with self.subTest(first=first, second=second):
                path = self.tool_point_file("tp.csv", first, second)
                result = run("tool-point", path)
                self.assertEqual(result.returncode, 2)
                self.assertIn(f"{path} line {line}: {fragment}", result.stderr.decode())

    def test_base_points_name_their_unlabelled_lines_by_their_role(self):
        on_x, in_xy = self.path("onx.csv"), self.path("inxy.csv")
        write_bytes(in_xy, b"0,100,0\n")
        write_bytes(on_x, b"P2,100,0,0\n200,0,0\n")
        result = run("base-from-points", "--origin", "0,0,0", "--on-x", on_x, "--in-xy", in_xy, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        labels = [p["label"] for p in json.loads(result.stdout)["residuals"]]
        self.assertEqual(labels, ["P2", "X2", "Y1"])
        write_bytes(on_x, b"X2,100,0,0\n200,0,0\n")
        result = run("base-from-points", "--origin", "0,0,0", "--on-x", on_x, "--in-xy", in_xy)
        self.assertEqual(result.returncode, 2)
        self.assertIn(f"{on_x} line 2: the line has no label, and 'X2'", result.stderr.decode())
        points = self.path("points.csv")
        write_bytes(points, b"O,0,0,0\nX1,100,0,0\n0,100,0\n")
        result = run("base-from-points", "--points", points)
        self.assertEqual(result.returncode, 2)
        self.assertIn(f"{points} line 3: the line has no label; with --points each line begins with its role",
                      result.stderr.decode())


class FileMessageTest(LabelTestCase):
    """Messages name the file, refuse appending to an input, stay short."""

    def test_list_warnings_name_their_file(self):
        quaternions = self.path("q.csv")
        write_bytes(quaternions, b"a,0,0,0,2,0,0,0\n")
        bases = self.path("b.csv")
        write_bytes(bases, b"0,0,0,1,0,0,2,0,0\n")
        for args, path, text in (
                (["convert", "--from", "quaternion", "--to", "pose", "--input"], quaternions,
                 "line 1: Rotation form quaternion:"),
                (["base-from-points", "--input"], bases, "line 1: the three points do not span a plane")):
            for given, name in ((path, path), ("-", "standard input")):
                with self.subTest(command=args[0], given=given):
                    result = run(*args, given, stdin=read_bytes(path))
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn(f"{name} {text}", result.stderr.decode())

    def test_whole_inputs_are_not_appended_to(self):
        copies = {name: self.path(os.path.basename(name)) for name in (TOOL_POINT_8, PROGRAM)}
        for source, copy in copies.items():
            write_bytes(copy, read_bytes(source))
        best_fit = self.path("best_fit_6.csv")
        write_bytes(best_fit, read_bytes(os.path.join(EXAMPLES, "best_fit_6.csv")))
        arm = self.path("arm.json")
        write_bytes(arm, read_bytes(ARM))
        cases = [(["tool-point", copies[TOOL_POINT_8]], copies[TOOL_POINT_8]),
                 (["check-move", ARM, "--from", START, "--program", copies[PROGRAM]], copies[PROGRAM]),
                 (["best-fit", best_fit], best_fit),
                 (["axis-angles", arm, "--target", START], arm),
                 (["tool-point", "-"], copies[TOOL_POINT_8])]
        for args, target in cases:
            with self.subTest(args=args):
                before = read_bytes(target)
                with open(target, "rb") as source, open(target, "ab") as out:
                    result = subprocess.run([CLI, *args], stdin=source, stdout=out, stderr=subprocess.PIPE,
                                            timeout=60)
                self.assertEqual(result.returncode, 2)
                self.assertIn("standard output is the input file", result.stderr.decode())
                self.assertEqual(read_bytes(target), before)
        # Appending to a file that is not read is as before.
        out_path = self.path("out.txt")
        with open(out_path, "ab") as out:
            result = subprocess.run([CLI, "tool-point", TOOL_POINT_8], stdout=out, stderr=subprocess.PIPE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"tool point", read_bytes(out_path))

    def test_both_inputs_on_standard_input_are_refused(self):
        for command in ("axis-angles", "forward"):
            with self.subTest(command=command):
                result = run(command, "-", "--input", "-", stdin=read_bytes(ARM))
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stderr.decode(), "vantrel: error: the arm description and --input: only one "
                                 "of them can be standard input\n")

    def test_a_long_field_is_cut_in_its_message(self):
        field = "7" * 60000 + "x"
        for args in (["convert", "--from", "pose", "--to", "quaternion", "--input", "-"], ["mean", "--input", "-"],
                     ["shift", "base", "--input", "-", "0,0,0,0,0,0"]):
            with self.subTest(command=args[0]):
                result = run(*args, stdin=f"1,2,3,0,0,{field}\n".encode())
                self.assertEqual(result.returncode, 2)
                message = result.stderr.decode()
                self.assertLess(len(message), 200, message)
                self.assertIn("'" + "7" * 20, message)
                self.assertIn("..." + "7" * 12 + "x' is not a number", message)

    def test_svg_to_standard_output_is_refused_with_its_reason(self):
        result = run("tool-point", TOOL_POINT_8, "--svg", "-")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--svg: the drawing is written to a file, not to standard output", result.stderr.decode())


if __name__ == "__main__":
    unittest.main()
