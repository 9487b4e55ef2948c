"""vantrel best-fit with labels, weights, pairs left out and the fit's report,
against the tool's own fits of the pairs counted and an independent
computation in Python."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import reference_geometry as ref  # noqa: E402
from test_cli import EXAMPLES, CliTestCase, run, write  # noqa: E402

MOVE = (25.0, -12.5, 4.0, 8.0, -3.0, 5.0)
MEASURED = [(0, 0, 0), (400, 0, 0), (0, 300, 0), (0, 0, 200), (380, 290, 150), (120, -80, 60), (-50, 30, 90)]


def pairs_text(pairs, labels=None, weights=None, header="label,rx,ry,rz,mx,my,mz"):
    lines = [header]
    for k, (r, m) in enumerate(pairs):
        fields = ([labels[k]] if labels else []) + [repr(float(v)) for v in (*r, *m)]
        if weights is not None:
            fields.append(repr(float(weights[k])))
        lines.append(",".join(fields))
    return "\n".join(lines) + "\n"


def noisy_pairs():
    """Pairs of MOVE with small offsets of their own, pair 3 (P4) 5 off."""
    pairs = []
    for k, m in enumerate(MEASURED):
        r = list(ref.transform_point(MOVE, m))
        r[k % 3] += 0.01 * ((k * 7) % 5 - 2)
        if k == 3:
            r[1] += 5.0
        pairs.append((tuple(r), m))
    return pairs


class BestFitChoiceTest(CliTestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def file(self, text, name="pairs.csv"):
        return write(self.directory.name, name, text)

    def fit(self, text, *extra):
        result = run("best-fit", self.file(text), "--json", *extra)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_labels_change_only_the_names(self):
        pairs = noisy_pairs()
        labels = [f"Q{k}" for k in range(len(pairs))]
        for method in ("library", "closed-form"):
            with self.subTest(method):
                plain = run("best-fit", self.file(pairs_text(pairs, header="rx,ry,rz,mx,my,mz")), "--method", method)
                named = run("best-fit", self.file(pairs_text(pairs, labels), "named.csv"), "--method", method)
                self.assertEqual(plain.returncode, named.returncode)
                renamed = named.stdout
                for k in reversed(range(len(pairs))):
                    renamed = renamed.replace(f"\nQ{k} ", f"\n{k + 1}  ")
                self.assertEqual(renamed, plain.stdout)
                document = self.fit(pairs_text(pairs, labels), "--method", method)
                self.assertEqual([p["label"] for p in document["distances"]], labels)

    def test_a_pair_left_out_is_a_prediction(self):
        pairs = noisy_pairs()
        labels = [f"P{k + 1}" for k in range(len(pairs))]
        text = pairs_text(pairs, labels)
        without = [p for k, p in enumerate(pairs) if k != 3]
        for method in ("library", "closed-form"):
            with self.subTest(method):
                left = self.fit(text, "--method", method, "--leave-out", "P4")
                alone = self.fit(pairs_text(without, header="rx,ry,rz,mx,my,mz"), "--method", method)
                # The fit of the pairs counted is the fit of the file without P4.
                self.assertEqual(left["transformation"], alone["transformation"])
                self.assertAlmostEqual(left["rmsDistance"], alone["rmsDistance"], delta=1e-12)
                self.assertEqual([p["counted"] for p in left["distances"]], [k != 3 for k in range(len(pairs))])
                self.assertEqual(left["leftOut"], ["P4"])
                self.assertEqual(left["pairsCounted"], len(pairs) - 1)
                self.assertTrue(left["withinThreshold"])
                moved = ref.transform_point(tuple(left["transformation"][k] for k in "XYZABC"), pairs[3][1])
                self.assertAlmostEqual(left["distances"][3]["after"], ref.distance(moved, pairs[3][0]), delta=1e-9)
                self.assertGreater(left["distances"][3]["after"], 4.9)
                everything = self.fit(text, "--method", method)
                self.assertFalse(everything["withinThreshold"])

    def test_leave_out_forms_and_unknown_labels(self):
        pairs = noisy_pairs()
        text = pairs_text(pairs, [f"P{k + 1}" for k in range(len(pairs))])
        comma = self.fit(text, "--method", "closed-form", "--leave-out", "P2,P4")
        repeated = self.fit(text, "--method", "closed-form", "--leave-out", "P4", "--leave-out", "P2")
        self.assertEqual(comma["transformation"], repeated["transformation"])
        self.assertEqual(comma["leftOut"], ["P2", "P4"])
        # Unlabelled pairs are P1, P2, ... for --leave-out too.
        unlabelled = self.fit(pairs_text(pairs, header="rx,ry,rz,mx,my,mz"), "--method", "closed-form",
                              "--leave-out", "P2,P4")
        self.assertEqual(unlabelled["transformation"], comma["transformation"])
        cases = [
            ("unknown label", ["--leave-out", "P9"], "--leave-out: no pair is labelled 'P9'"),
            ("one unknown among known", ["--leave-out", "P1,X7"], "no pair is labelled 'X7'"),
            ("empty label", ["--leave-out", "P1,,P2"], "holds an empty label"),
            ("too few left", ["--leave-out", "P1,P2,P3,P4"], "too few pairs are left to fit"),
        ]
        for name, extra, fragment in cases:
            with self.subTest(name):
                result = run("best-fit", self.file(text), *extra)
                self.assertEqual(result.returncode, 2, name)
                self.assertEqual(result.stdout, "", name)
                self.assertIn(fragment, result.stderr, name)

    def test_weights_count_as_repeated_pairs(self):
        pairs = noisy_pairs()
        weights = [1, 1, 2, 1, 1, 1, 0]
        weighted = self.fit(pairs_text(pairs, weights=weights, header="rx,ry,rz,mx,my,mz,w"), "--method",
                            "closed-form", "--report")
        repeated = pairs[:6] + [pairs[2]]
        plain = self.fit(pairs_text(repeated, header="rx,ry,rz,mx,my,mz"), "--method", "closed-form")
        self.assert_close([weighted["transformation"][k] for k in "XYZABC"],
                          [plain["transformation"][k] for k in "XYZABC"], 1e-9, "weight 2 is a pair given twice")
        self.assertAlmostEqual(weighted["rmsDistance"], plain["rmsDistance"], delta=1e-12)
        self.assertEqual([p["weight"] for p in weighted["distances"]], weights)
        self.assertFalse(weighted["distances"][6]["counted"])
        self.assertEqual(weighted["pairsCounted"], 6)
        table = run("best-fit", self.file(pairs_text(pairs, weights=weights, header="rx,ry,rz,mx,my,mz,w")),
                    "--method", "closed-form")
        self.assertIn("weight 0", table.stdout)
        self.assertIn("pairs counted  6 of 7, weighted", table.stdout)

    def test_bad_weights_are_refused_with_their_line(self):
        pairs = noisy_pairs()
        header = "rx,ry,rz,mx,my,mz,w"
        cases = [
            ("negative", [1, 1, -0.5, 1, 1, 1, 1], "closed-form", "line 4: the weight -0.500000 is negative"),
            ("all zero", [0] * 7, "closed-form", "the weights of the pairs kept are all zero"),
            ("the library's fit", [1, 2, 1, 1, 1, 1, 1], "library",
             "weights (the seventh column) other than 1 need --method closed-form"),
        ]
        for name, weights, method, fragment in cases:
            with self.subTest(name):
                result = run("best-fit", self.file(pairs_text(pairs, weights=weights, header=header)),
                             "--method", method)
                self.assertEqual(result.returncode, 2, name)
                self.assertIn(fragment, result.stderr, name)
        mixed = pairs_text(pairs, weights=[1] * 7, header=header).splitlines()
        mixed[3] = mixed[3].rsplit(",", 1)[0]
        result = run("best-fit", self.file("\n".join(mixed) + "\n"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("line 4: expected 7 comma-separated numbers, got 6", result.stderr)
        for word in ("nan", "inf", "1e999"):
            with self.subTest(word):
                lines = pairs_text(pairs, weights=[1] * 7, header=header).splitlines()
                lines[2] = lines[2].rsplit(",", 1)[0] + "," + word
                result = run("best-fit", self.file("\n".join(lines) + "\n"), "--method", "closed-form")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("line 3", result.stderr)

    def test_the_report_agrees_with_an_independent_computation(self):
        pairs = noisy_pairs()
        text = pairs_text(pairs, [f"P{k + 1}" for k in range(len(pairs))])
        for method in ("library", "closed-form"):
            with self.subTest(method):
                document = self.fit(text, "--method", method, "--report", "--leave-out", "P4")
                pose = tuple(document["transformation"][k] for k in "XYZABC")
                largest = 0.0
                for k, (pair, (r, m)) in enumerate(zip(document["distances"], pairs)):
                    moved = ref.transform_point(pose, m)
                    vector = [moved[i] - r[i] for i in range(3)]
                    self.assert_close([pair["residual"][a] for a in "xyz"], vector, 1e-9, f"pair {k + 1}")
                    if k != 3:
                        largest = max(largest, pair["after"])
                        # Leave-one-out: the tool's closed-form fit without this pair (and P4).
                        rest = [p for j, p in enumerate(pairs) if j not in (k, 3)]
                        other = self.fit(pairs_text(rest, header="rx,ry,rz,mx,my,mz"), "--method", "closed-form")
                        other_pose = tuple(other["transformation"][a] for a in "XYZABC")
                        predicted = ref.distance(ref.transform_point(other_pose, m), r)
                        self.assertAlmostEqual(pair["leaveOneOut"], predicted, delta=1e-9 * max(1.0, predicted))
                    else:
                        self.assertEqual(pair["leaveOneOut"], pair["after"])
                self.assertAlmostEqual(document["max"], largest, delta=1e-12)
                self.assertEqual(document["undetermined"], [])
                for key in ("translationSigma", "turnSigma"):
                    self.assertTrue(all(0 < v < 0.1 for v in document[key].values()), document[key])
                self.assertGreater(document["spreadDegrees"], 15)

    def test_a_line_names_its_free_axis_and_poor_spread_warns(self):
        line = [((100.0 * k + 5, 1.0, 2.0), (100.0 * k, 0.0, 0.0)) for k in range(4)]
        document = self.fit(pairs_text(line, header="rx,ry,rz,mx,my,mz"), "--method", "closed-form", "--report")
        self.assertEqual(len(document["undetermined"]), 1)
        self.assertAlmostEqual(abs(document["undetermined"][0]["x"]), 1.0, delta=1e-9)
        thin = [((0, 0, 0), (0, 0, 0)), ((1000, 0, 0), (1000, 0, 0)), ((0, 10, 0), (0, 10, 0)),
                ((1000, 10, 1), (1000, 10, 1)), ((500, 5, 0), (500, 5, 0))]
        path = self.file(pairs_text(thin, header="rx,ry,rz,mx,my,mz"))
        quiet = run("best-fit", path, "--method", "closed-form")
        self.assertEqual((quiet.returncode, quiet.stderr), (0, ""))
        warned = run("best-fit", path, "--method", "closed-form", "--poor-spread", "15")
        self.assertEqual(warned.returncode, 0)
        self.assertIn("determine the transformation poorly", warned.stderr)
        strict = run("best-fit", path, "--method", "closed-form", "--poor-spread", "15", "--strict")
        self.assertEqual(strict.returncode, 3)
        for bad in ("-1", "91", "nan"):
            self.assertEqual(run("best-fit", path, "--poor-spread", bad).returncode, 2, bad)

    def test_the_drawing_names_the_labels_and_the_pairs_left_out(self):
        pairs = noisy_pairs()
        svg = os.path.join(self.directory.name, "fit.svg")
        result = run("best-fit", self.file(pairs_text(pairs, [f"T{k}" for k in range(len(pairs))])), "--method",
                     "closed-form", "--leave-out", "T3", "--svg", svg)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(svg, encoding="utf-8") as f:
            drawing = f.read()
        self.assertIn("T3 after:", drawing)
        self.assertIn("left out", drawing)
        plain = os.path.join(self.directory.name, "plain.svg")
        run("best-fit", os.path.join(EXAMPLES, "best_fit_6.csv"), "--svg", plain)
        with open(plain, encoding="utf-8") as f:
            self.assertNotIn("left out", f.read())


if __name__ == "__main__":
    unittest.main()
