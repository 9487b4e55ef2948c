"""Robot pose geometry through the Vantrel shared library (ctypes).

A pose is a :class:`Pose` of six floats: x, y, z, the position in the caller's
length unit (whatever unit the inputs use, the results use), and a, b, c, the
orientation in degrees, with the rotation R = Rz(a) * Ry(b) * Rx(c). Any
sequence of six numbers is accepted where a pose is taken; results are always
:class:`Pose`.

The shift functions take ``tcp=True`` for the inverted ("TCP") form: the pose is
inverted before the shift and the result inverted after it.

The library is located on first use: the file named by the environment
variable ``VANTREL_LIBRARY`` if it is set, otherwise the library this module was
built or installed with, otherwise ``libvantrel.so.<major>`` through the
system's library search. :class:`LibraryNotFoundError` tells where it looked.

Problems found by the library (for example a non-finite angle) are reported by
the library as German texts on standard error; the call still returns a result.
"""

from ._library import LibraryNotFoundError, library_path
from ._pose import Pose
from ._shifts import base_from_points, shift_in_base, shift_in_tool, shift_in_world
from ._version import __version__

__all__ = [
    "LibraryNotFoundError",
    "Pose",
    "__version__",
    "base_from_points",
    "library_path",
    "shift_in_base",
    "shift_in_tool",
    "shift_in_world",
]
