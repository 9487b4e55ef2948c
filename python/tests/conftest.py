"""Shared pieces of the package's tests: the golden table of the C++ results
and an arm. The package is imported from PYTHONPATH (the build tree or an
installed tree)."""

import os
import struct
import warnings

import pytest

import vantrel

SOURCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GOLDEN_TABLE = os.path.join(SOURCE_DIR, "tests", "golden", "golden_table.txt")
EXAMPLE_ARM = os.path.join(SOURCE_DIR, "examples", "arm.json")


class GoldenRow:
    """One row of the golden table: the routine, the number of reports it
    made, its inputs and its outputs, as exact doubles."""

    def __init__(self, line):
        fields = line.split()
        self.name = fields[0]
        self.reports = int(fields[1])
        count_in = int(fields[2])
        self.inputs = [float.fromhex(v) for v in fields[3:3 + count_in]]
        count_out = int(fields[3 + count_in])
        self.outputs = [float.fromhex(v) for v in fields[4 + count_in:4 + count_in + count_out]]


def _golden_rows():
    with open(GOLDEN_TABLE, encoding="ascii") as table:
        return [GoldenRow(line) for line in table if line.strip() and not line.startswith("#")]


@pytest.fixture(scope="session")
def golden():
    """golden(name) -> the rows of that routine."""
    rows = _golden_rows()

    def select(name):
        chosen = [row for row in rows if row.name == name]
        assert chosen, f"no golden rows for {name}"
        return chosen

    return select


def bits(values):
    """The exact bit patterns of doubles, so that -0.0 and 0.0 and every
    not-a-number payload compare as different."""
    return [struct.pack("<d", float(v)).hex() for v in values]


class Recorded:
    """The warnings issued inside a with-block, every one kept."""

    def __enter__(self):
        self._catcher = warnings.catch_warnings(record=True)
        self.caught = self._catcher.__enter__()
        warnings.simplefilter("always")
        return self

    def __exit__(self, *exc):
        return self._catcher.__exit__(*exc)

    def texts(self):
        """The texts of the VantrelWarnings, in order."""
        return [str(w.message) for w in self.caught if issubclass(w.category, vantrel.VantrelWarning)]


@pytest.fixture
def recorded():
    return Recorded()


@pytest.fixture(scope="session")
def arm():
    return vantrel.Arm.from_json(EXAMPLE_ARM)
