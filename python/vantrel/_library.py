"""Finding and loading the shared library."""

import ctypes
import os
import threading

from ._version import __version__

ENVIRONMENT_VARIABLE = "VANTREL_LIBRARY"

_lock = threading.Lock()
_loaded = None


class LibraryNotFoundError(OSError):
    """The shared library could not be loaded from any place searched."""


def _candidates():
    """The places to try, in order, each with a description for the error."""
    path = os.environ.get(ENVIRONMENT_VARIABLE)
    if path:
        # An explicit choice is the only one tried: falling back silently
        # would hide a wrong setting.
        return [(path, f"{ENVIRONMENT_VARIABLE}={path}")]
    places = []
    try:
        from . import _location
    except ImportError:
        _location = None
    if _location is not None:
        location = _location.LIBRARY_PATH
        if _location.RELATIVE_TO_PACKAGE:
            location = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), location))
        places.append((location, f"{location} (where this module was built or installed)"))
    if os.name == "nt":
        places.append(("Vantrel.dll", "Vantrel.dll (the DLL search path, PATH)"))
    else:
        soname = "libvantrel.so." + __version__.split(".")[0]
        places.append((soname, f"{soname} (the system's library search path, LD_LIBRARY_PATH)"))
    return places


def _open(path):
    # The Windows DLL uses the standard-call convention.
    if os.name == "nt":
        return ctypes.WinDLL(path)
    return ctypes.CDLL(path)


def _declare(library):
    double_p = ctypes.POINTER(ctypes.c_double)
    shift = [ctypes.c_int] + [ctypes.c_double] * 6 + [double_p] * 6
    for name in ("ShiftInBase", "ShiftInTool"):
        getattr(library, name).argtypes = shift
        getattr(library, name).restype = None
    library.ShiftInWorld.argtypes = [ctypes.c_int] + [ctypes.c_double] * 12 + [double_p] * 6
    library.ShiftInWorld.restype = None
    library.VBInterface.argtypes = [ctypes.c_double] * 18 + [double_p] * 6
    library.VBInterface.restype = None


def load():
    """Returns the loaded library, loading it on the first call.

    Raises LibraryNotFoundError naming every place tried and the setting that
    points elsewhere."""
    global _loaded
    with _lock:
        if _loaded is None:
            failures = []
            for path, description in _candidates():
                try:
                    library = _open(path)
                    _declare(library)
                except (OSError, AttributeError) as error:
                    failures.append(f"  {description}: {error}")
                    continue
                _loaded = (library, path)
                break
            else:
                raise LibraryNotFoundError(
                    "the Vantrel shared library could not be loaded; tried:\n"
                    + "\n".join(failures)
                    + f"\nSet the environment variable {ENVIRONMENT_VARIABLE} to the path of the library file"
                    " to load it from elsewhere.")
        return _loaded[0]


def library_path():
    """The path (or name) the shared library was loaded from, loading it if needed."""
    load()
    return _loaded[1]
