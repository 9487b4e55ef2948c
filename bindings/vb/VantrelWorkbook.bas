Attribute VB_Name = "VantrelWorkbook"
' An example of Vantrel.dll in an Excel workbook, beside the module Vantrel
' (bindings/vb/Vantrel.bas). Import both into the workbook's VBA project and
' keep Vantrel.dll (of Office's bitness) in the workbook's folder.
'
' In ThisWorkbook, load the library and collect the reports on opening, and
' restore the default reports before closing:
'     Private Sub Workbook_Open()
'         VantrelWorkbook.StartVantrel
'     End Sub
'     Private Sub Workbook_BeforeClose(Cancel As Boolean)
'         VantrelWorkbook.StopVantrel
'     End Sub
Option Explicit

#If VBA7 Then
Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal path As LongPtr) As LongPtr
#Else
Private Declare Function LoadLibraryW Lib "kernel32" (ByVal path As Long) As Long
#End If

Private reports As String

' Office looks for Lib "Vantrel.dll" in its own program folder, the system
' folders, the current folder and the PATH, never in the workbook's folder.
' Loaded once by its full path, the DLL is found by name from then on.
Public Sub StartVantrel()
    If LoadLibraryW(StrPtr(ThisWorkbook.Path & "\Vantrel.dll")) = 0 Then
        MsgBox "Vantrel.dll was not found in " & ThisWorkbook.Path
        Exit Sub
    End If
    VantrelSetMessageHandler AddressOf OnReport, 0
End Sub

' The handler is code of this workbook: it must not stay set once the
' workbook is closed, or the next report would call into code that is gone.
Public Sub StopVantrel()
    VantrelSetMessageHandler 0, 0
End Sub

#If VBA7 Then
Public Sub OnReport(ByVal utf8Text As LongPtr, ByVal context As LongPtr)
#Else
Public Sub OnReport(ByVal utf8Text As Long, ByVal context As Long)
#End If
    reports = reports & Utf8ToString(utf8Text) & vbLf
End Sub

' Shifts the pose in B2:G2 by the offset in B3:G3 (in base coordinates) and
' writes the result to B4:G4, the reports to B5. The cells are copied into
' Double variables first: a cell passed ByRef directly would hand the library
' a temporary copy, and the result would be lost.
Public Sub ShiftPoseOnSheet()
    Dim sheet As Worksheet
    Set sheet = ActiveSheet
    Dim x As Double, y As Double, z As Double, a As Double, b As Double, c As Double
    x = sheet.Range("B2").Value: y = sheet.Range("C2").Value: z = sheet.Range("D2").Value
    a = sheet.Range("E2").Value: b = sheet.Range("F2").Value: c = sheet.Range("G2").Value
    Dim s(1 To 6) As Double, i As Integer
    For i = 1 To 6
        s(i) = sheet.Cells(3, i + 1).Value
    Next i
    reports = ""
    ShiftInBase 0, s(1), s(2), s(3), s(4), s(5), s(6), x, y, z, a, b, c
    sheet.Range("B4:G4").Value = Array(x, y, z, a, b, c)
    sheet.Range("B5").Value = reports
End Sub
