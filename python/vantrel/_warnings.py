"""The warning every report of the library becomes."""

import warnings


class VantrelWarning(UserWarning):
    """A report of the library during a call, with the library's own text
    (German, for example "Matrix nicht orthogonal"), or a note of the package
    on a result that needs the caller's attention. The call has completed and
    returned its result.

    Filter them as any warning::

        import warnings
        warnings.simplefilter("error", vantrel.VantrelWarning)   # raise instead
    """


def issue(texts, stacklevel=3):
    """One VantrelWarning per text, attributed to the caller's caller (the
    line that called the public function)."""
    for text in texts:
        warnings.warn(text, VantrelWarning, stacklevel=stacklevel)
