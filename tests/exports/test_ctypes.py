"""Loads the shared library with ctypes, as a scripting host does, and calls
the five functions. The library path comes from VANTREL_LIBRARY."""

import ctypes
import math
import os
import unittest

LIBRARY_PATH = os.environ.get("VANTREL_LIBRARY", "")


class PoseVariables:
    """Six doubles the library writes through their addresses."""

    def __init__(self, *values):
        self.cells = [ctypes.c_double(v) for v in values]

    def pointers(self):
        return [ctypes.byref(cell) for cell in self.cells]

    def values(self):
        return [cell.value for cell in self.cells]


class CInterfaceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not LIBRARY_PATH:
            raise RuntimeError("VANTREL_LIBRARY must name the shared library")
        cls.lib = ctypes.CDLL(LIBRARY_PATH)
        double_p = ctypes.POINTER(ctypes.c_double)
        shift = [ctypes.c_int] + [ctypes.c_double] * 6 + [double_p] * 6
        for name in ("ShiftInBase", "ShiftInTool"):
            getattr(cls.lib, name).argtypes = shift
            getattr(cls.lib, name).restype = None
        cls.lib.ShiftInWorld.argtypes = [ctypes.c_int] + [ctypes.c_double] * 12 + [double_p] * 6
        cls.lib.ShiftInWorld.restype = None
        cls.lib.VBInterface.argtypes = [ctypes.c_double] * 18 + [double_p] * 6
        cls.lib.VBInterface.restype = None
        cls.Handler = ctypes.CFUNCTYPE(None, ctypes.c_char_p, ctypes.c_void_p)
        cls.lib.VantrelSetMessageHandler.argtypes = [cls.Handler, ctypes.c_void_p]
        cls.lib.VantrelSetMessageHandler.restype = None

    def assertPose(self, row, actual, expected, tolerance):
        for index, (got, want) in enumerate(zip(actual, expected)):
            self.assertLessEqual(abs(got - want), tolerance,
                                 f"{row}: value {index} is {got!r}, expected {want!r}")

    def test_shift_in_base_and_tool(self):
        rows = [
            ("ShiftInBase, mode 0", "ShiftInBase", 0, [110, 0, 0, 90, 0, 0]),
            ("ShiftInBase, mode 1", "ShiftInBase", 1, [100, -10, 0, 90, 0, 0]),
            ("ShiftInTool, mode 0", "ShiftInTool", 0, [100, 10, 0, 90, 0, 0]),
            ("ShiftInTool, mode 1", "ShiftInTool", 1, [90, 0, 0, 90, 0, 0]),
        ]
        for row, name, mode, expected in rows:
            with self.subTest(row=row):
                pose = PoseVariables(100, 0, 0, 90, 0, 0)
                getattr(self.lib, name)(mode, 10, 0, 0, 0, 0, 0, *pose.pointers())
                self.assertPose(row, pose.values(), expected, 1e-6)

    def test_modes_other_than_one_agree(self):
        results = []
        for mode in (0, 2, -1):
            pose = PoseVariables(300, -200, 150, 20, 40, -60)
            self.lib.ShiftInTool(mode, 10, 20, -5, 15, 25, -35, *pose.pointers())
            results.append(pose.values())
        self.assertEqual(results[0], results[1])
        self.assertEqual(results[0], results[2])

    def test_shift_in_world(self):
        for mode, expected in ((0, [100, -10, 0, 0, 0, 0]), (1, [100, 10, 0, 0, 0, 0])):
            with self.subTest(mode=mode):
                pose = PoseVariables(100, 0, 0, 0, 0, 0)
                self.lib.ShiftInWorld(mode, 0, 0, 0, 90, 0, 0, 10, 0, 0, 0, 0, 0, *pose.pointers())
                self.assertPose(f"ShiftInWorld, mode {mode}", pose.values(), expected, 1e-6)

    def test_vb_interface(self):
        rows = [
            ("unit axes", [0, 0, 0, 10, 20, 30, 1, 0, 0, 40, 50, 60, 0, 1, 0, 70, 80, 90],
             [0, 0, 0, 0, 0, 0], 0.0),
            ("X along +y", [10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0],
             [10, 20, 30, 90, 0, 0], 1e-7),
            ("oblique third point", [0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 5, 3, 0, 0, 0, 0],
             [0, 0, 0, 0, 0, 0], 0.0),
        ]
        for row, taught, expected, tolerance in rows:
            with self.subTest(row=row):
                base = PoseVariables(math.nan, math.nan, math.nan, math.nan, math.nan, math.nan)
                self.lib.VBInterface(*taught, *base.pointers())
                self.assertPose(row, base.values(), expected, tolerance)

    def test_message_handler(self):
        received = []
        context = ctypes.c_int(7)
        handler = self.Handler(lambda text, ctx: received.append((text.decode("utf-8"), ctx)))
        self.lib.VantrelSetMessageHandler(handler, ctypes.addressof(context))
        try:
            base = PoseVariables(math.nan, math.nan, math.nan, math.nan, math.nan, math.nan)
            self.lib.VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, *base.pointers())
        finally:
            self.lib.VantrelSetMessageHandler(self.Handler(), None)
        self.assertEqual(received, [("Vektor hat numerisch L\u00e4nge 0 !!", ctypes.addressof(context))])
        self.assertEqual(base.values()[:3], [1, 2, 3])


if __name__ == "__main__":
    unittest.main()
