"""The warning every report of the library becomes."""

import warnings


class VantrelWarning(UserWarning):
    """A report of the library during a call, or a note of the package on a
    result that needs the caller's attention. The call has completed and
    returned its result.

    The text (``str(warning)``) is English. A report of the library carries
    its stable number as ``code`` (listed in the documentation), its German
    text as the library made it as ``original``, and for an array input the
    0-based ``row`` it belongs to (None otherwise). A note of the package has
    ``code`` 0 and ``original`` equal to its text.

    Filter them as any warning::

        import warnings
        warnings.simplefilter("error", vantrel.VantrelWarning)   # raise instead
    """

    def __init__(self, text: str, code: int = 0, original: "str | None" = None, row: "int | None" = None):
        super().__init__(text)
        self.code = code
        self.original = text if original is None else original
        self.row = row


def issue(reports, stacklevel=3, one_row=False):
    """One VantrelWarning per report, attributed to the caller's caller (the
    line that called the public function). A report is a tuple (code,
    English text, German text, row) from the compiled module, or the text of
    a note of the package. one_row: the call was given one value, not an
    array, so that its reports name no row."""
    for report in reports:
        if isinstance(report, str):
            warning = VantrelWarning(report)
        else:
            code, text, original, row = report
            warning = VantrelWarning(text, code, original, None if one_row else row)
        warnings.warn(warning, stacklevel=stacklevel)
