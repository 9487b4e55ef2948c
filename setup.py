"""Builds the compiled module vantrel._core with the project's CMake build
(pybind11 as Debian's pybind11-dev installs it) for the interpreter that runs
pip; the Python layer comes from python/vantrel. pyproject.toml holds the
package's metadata."""

import os
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        source = os.path.dirname(os.path.abspath(__file__))
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        configure = ["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVANTREL_BUILD_TESTS=OFF",
                     f"-DPython3_EXECUTABLE={sys.executable}"]
        if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
            subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", build, "--target", "vantrel_python", "--parallel", "4"], check=True)
        built = os.path.join(build, "python", "vantrel")
        module = next((name for name in os.listdir(built) if name.startswith("_core.") and name.endswith(".so")), None)
        if module is None:
            sys.exit("the CMake build made no vantrel._core: is pybind11-dev installed?")
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        self.copy_file(os.path.join(built, module), target)


def project_version():
    """The version of project() in CMakeLists.txt, the one place it is set."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "CMakeLists.txt"), encoding="utf-8") as file:
        return re.search(r"project\(Vantrel VERSION ([0-9.]+)", file.read()).group(1)


setup(version=project_version(), ext_modules=[Extension("vantrel._core", sources=[])], cmdclass={"build_ext": CMakeBuild})
