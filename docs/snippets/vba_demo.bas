' In a standard module, after importing bindings/vb/Vantrel.bas.
Public Sub OnReport(ByVal utf8Text As LongPtr, ByVal context As LongPtr)
    Debug.Print "report: " & Utf8ToString(utf8Text)
End Sub

Public Sub ShiftDemo()
    Dim x As Double, y As Double, z As Double, a As Double, b As Double, c As Double
    x = 100: a = 90
    VantrelSetMessageHandler AddressOf OnReport, 0
    ShiftInBase 0, 10, 0, 0, 0, 0, 0, x, y, z, a, b, c
    Debug.Print x, y, z, a, b, c            ' 110  0  0  90  0  0
    VantrelSetMessageHandler 0, 0
End Sub
