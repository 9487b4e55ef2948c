Attribute VB_Name = "Vantrel"
' VBA and VB6 declarations of Vantrel.dll, written by scripts/hosts/make_vb.py
' from exports/vantrel.h: do not edit by hand.
'
' A pose is six Doubles X, Y, Z (your length unit) and A, B, C (degrees). The
' shifts read and overwrite the six ByRef Doubles; VBInterface only writes
' them. Put Vantrel.dll of your Office's bitness (32 or 64 bit) beside the
' workbook's host program or on the PATH, or give the full path after Lib.
'
' VBA 7 (Office 2010 and later, 32 and 64 bit) takes the PtrSafe declarations;
' VB6 and VBA 6 take the others, with the 32-bit DLL only (VB6 makes 32-bit
' programs). VB6 calls stdcall functions only, which the 32-bit DLL exports.
'
' Reports: by default each one opens a message box. To receive them instead,
' put a handler in a standard module and pass its address:
'     Public Sub OnReport(ByVal utf8Text As LongPtr, ByVal context As LongPtr)
'         Debug.Print Utf8ToString(utf8Text)
'     End Sub
'     VantrelSetMessageHandler AddressOf OnReport, 0
' and VantrelSetMessageHandler 0, 0 restores the boxes. (In VB6, As Long.)
' VantrelSetReportHandler takes a handler that also receives the report's
' number first (ByVal code As Long); VantrelSetMessageLanguage "en" makes the
' texts English.
'
' The functions from ordinal 6 on take arrays: declare them from 0 and pass
' their first element, which passes the array's address:
'     Dim flange(5) As Double, tool(5) As Double, tcp(5) As Double
'     status = VantrelComposePoses(flange(0), tool(0), tcp(0))
' They return a status: 0 answered, 1 answered with a caveat, -1 no answer
' (outputs not-a-number), -2 bad argument (nothing written); Utf8ToString(
' VantrelStatusText(status)) says which. They never open a message box.
Option Explicit

#If VBA7 Then
Public Declare PtrSafe Sub ShiftInBase Lib "Vantrel.dll" (ByVal mode As Long, ByVal sx As Double, _
    ByVal sy As Double, ByVal sz As Double, ByVal sa As Double, ByVal sb As Double, _
    ByVal sc As Double, ByRef x As Double, ByRef y As Double, ByRef z As Double, ByRef a As Double, _
    ByRef b As Double, ByRef c As Double)
Public Declare PtrSafe Sub ShiftInTool Lib "Vantrel.dll" (ByVal mode As Long, ByVal sx As Double, _
    ByVal sy As Double, ByVal sz As Double, ByVal sa As Double, ByVal sb As Double, _
    ByVal sc As Double, ByRef x As Double, ByRef y As Double, ByRef z As Double, ByRef a As Double, _
    ByRef b As Double, ByRef c As Double)
Public Declare PtrSafe Sub ShiftInWorld Lib "Vantrel.dll" (ByVal mode As Long, ByVal wx As Double, _
    ByVal wy As Double, ByVal wz As Double, ByVal wa As Double, ByVal wb As Double, _
    ByVal wc As Double, ByVal sx As Double, ByVal sy As Double, ByVal sz As Double, _
    ByVal sa As Double, ByVal sb As Double, ByVal sc As Double, ByRef x As Double, _
    ByRef y As Double, ByRef z As Double, ByRef a As Double, ByRef b As Double, ByRef c As Double)
Public Declare PtrSafe Sub VBInterface Lib "Vantrel.dll" (ByVal ox As Double, ByVal oy As Double, _
    ByVal oz As Double, ByVal oa As Double, ByVal ob As Double, ByVal oc As Double, _
    ByVal px As Double, ByVal py As Double, ByVal pz As Double, ByVal pa As Double, _
    ByVal pb As Double, ByVal pc As Double, ByVal qx As Double, ByVal qy As Double, _
    ByVal qz As Double, ByVal qa As Double, ByVal qb As Double, ByVal qc As Double, _
    ByRef x As Double, ByRef y As Double, ByRef z As Double, ByRef a As Double, ByRef b As Double, _
    ByRef c As Double)
Public Declare PtrSafe Sub VantrelSetMessageHandler Lib "Vantrel.dll" (ByVal handler As LongPtr, _
    ByVal context As LongPtr)
Public Declare PtrSafe Function VantrelComposePoses Lib "Vantrel.dll" (ByRef left As Double, _
    ByRef right As Double, ByRef result As Double) As Long
Public Declare PtrSafe Function VantrelInvertPose Lib "Vantrel.dll" (ByRef pose As Double, _
    ByRef result As Double) As Long
Public Declare PtrSafe Function VantrelTransformPoints Lib "Vantrel.dll" (ByRef pose As Double, _
    ByVal count As Long, ByRef points As Double, ByRef result As Double) As Long
Public Declare PtrSafe Function VantrelPoseToMatrix Lib "Vantrel.dll" (ByRef pose As Double, _
    ByRef matrix As Double) As Long
Public Declare PtrSafe Function VantrelMatrixToPose Lib "Vantrel.dll" (ByRef matrix As Double, _
    ByRef pose As Double) As Long
Public Declare PtrSafe Function VantrelBaseFromPoints Lib "Vantrel.dll" (ByRef origin As Double, _
    ByRef onX As Double, ByRef inXY As Double, ByRef base As Double) As Long
Public Declare PtrSafe Function VantrelBestFit Lib "Vantrel.dll" (ByVal method As Long, _
    ByVal count As Long, ByRef measured As Double, ByRef reference As Double, ByRef pose As Double, _
    ByRef distancesAfter As Double, ByRef rms As Double) As Long
Public Declare PtrSafe Function VantrelToolPoint Lib "Vantrel.dll" (ByVal count As Long, _
    ByRef flangePoses As Double, ByRef tool As Double, ByRef fixedPoint As Double, _
    ByRef rms As Double) As Long
Public Declare PtrSafe Function VantrelAxisAngles Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef target As Double, ByVal configuration As Long, ByRef axes As Double) As Long
Public Declare PtrSafe Function VantrelAllAxisAngles Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef target As Double, ByRef axes As Double, ByRef status As Long) As Long
Public Declare PtrSafe Function VantrelNearestAxisAngles Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef target As Double, ByRef current As Double, ByVal turns As Long, ByRef axes As Double, _
    ByRef configuration As Long) As Long
Public Declare PtrSafe Function VantrelForward Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef axes As Double, ByRef pose As Double) As Long
Public Declare PtrSafe Function VantrelToolPointReport Lib "Vantrel.dll" (ByVal count As Long, _
    ByRef flangePoses As Double, ByVal poorSpreadDegrees As Double, ByRef tool As Double, _
    ByRef fixedPoint As Double, ByRef figures As Double, ByRef residuals As Double, _
    ByRef leaveOneOut As Double, ByRef undetermined As Double) As Long
Public Declare PtrSafe Function VantrelBestFitReport Lib "Vantrel.dll" (ByVal method As Long, _
    ByVal count As Long, ByRef measured As Double, ByRef reference As Double, _
    ByRef weights As Double, ByVal leftOutCount As Long, ByRef leftOut As Long, _
    ByVal threshold As Double, ByVal poorSpreadDegrees As Double, ByRef pose As Double, _
    ByRef figures As Double, ByRef residuals As Double, ByRef leaveOneOut As Double, _
    ByRef undetermined As Double) As Long
Public Declare PtrSafe Function VantrelStatusText Lib "Vantrel.dll" ( _
    ByVal status As Long) As LongPtr
Public Declare PtrSafe Function VantrelVersion Lib "Vantrel.dll" () As LongPtr
Public Declare PtrSafe Function VantrelSetMessageLanguage Lib "Vantrel.dll" ( _
    ByVal language As String) As Long
Public Declare PtrSafe Sub VantrelSetReportHandler Lib "Vantrel.dll" (ByVal handler As LongPtr, _
    ByVal context As LongPtr)
Public Declare PtrSafe Function VantrelHandEye Lib "Vantrel.dll" (ByVal mount As Long, _
    ByVal form As Long, ByVal count As Long, ByRef robotPoses As Double, _
    ByRef observations As Double, ByVal lengthScale As Double, ByVal hasAxisValue As Long, _
    ByVal axisValue As Double, ByVal rotationWeight As Double, ByVal outlierLength As Double, _
    ByVal outlierDegrees As Double, ByRef camera As Double, ByRef target As Double, _
    ByRef residuals As Double, ByRef rms As Double, ByRef sigma As Double) As Long
Public Declare PtrSafe Function VantrelRobotWorldHandEye Lib "Vantrel.dll" (ByVal mount As Long, _
    ByVal form As Long, ByVal count As Long, ByRef robotPoses As Double, _
    ByRef observations As Double, ByVal lengthScale As Double, ByVal hasAxisValue As Long, _
    ByVal axisValue As Double, ByVal rotationWeight As Double, ByVal outlierLength As Double, _
    ByVal outlierDegrees As Double, ByRef camera As Double, ByRef target As Double, _
    ByRef residuals As Double, ByRef rms As Double, ByRef sigma As Double) As Long
Public Declare PtrSafe Function VantrelFormValueCount Lib "Vantrel.dll" ( _
    ByVal form As String) As Long
Public Declare PtrSafe Function VantrelConvertPoses Lib "Vantrel.dll" (ByVal source As String, _
    ByVal target As String, ByVal count As Long, ByRef values As Double, _
    ByRef result As Double) As Long
Public Declare PtrSafe Function VantrelInterpolatePoses Lib "Vantrel.dll" (ByVal form As String, _
    ByRef startPose As Double, ByRef endPose As Double, ByVal count As Long, _
    ByRef fractions As Double, ByRef result As Double) As Long
Public Declare PtrSafe Function VantrelMeanPose Lib "Vantrel.dll" (ByVal form As String, _
    ByVal count As Long, ByRef poses As Double, ByRef weights As Double, ByRef mean As Double, _
    ByRef rmsLength As Double, ByRef rmsDegrees As Double) As Long
Public Declare PtrSafe Function VantrelPoseDistance Lib "Vantrel.dll" (ByVal form As String, _
    ByRef a As Double, ByRef b As Double, ByRef length As Double, ByRef degrees As Double) As Long
Public Declare PtrSafe Function VantrelJacobian Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef axes As Double, ByVal frame As Long, ByRef jacobian As Double, _
    ByRef manipulability As Double, ByRef distances As Double) As Long
Public Declare PtrSafe Function VantrelCheckMove Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef start As Double, ByVal startConfiguration As Long, ByVal kind As Long, _
    ByVal targetIsAxes As Long, ByRef target As Double, ByRef options As Double, _
    ByRef result As Double, ByRef samples As Double, ByVal capacity As Long, _
    ByRef count As Long) As Long
Public Declare PtrSafe Function VantrelCheckProgram Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef start As Double, ByVal startConfiguration As Long, ByRef moves As Double, _
    ByVal moveCount As Long, ByRef options As Double, ByRef results As Double, _
    ByRef checked As Long) As Long
Public Declare PtrSafe Function VantrelBaseFromPointsReport Lib "Vantrel.dll" ( _
    ByRef origin As Double, ByVal onXCount As Long, ByRef onX As Double, ByVal inXYCount As Long, _
    ByRef inXY As Double, ByVal poorSpreadDegrees As Double, ByVal squarenessDegrees As Double, _
    ByRef base As Double, ByRef figures As Double, ByRef residuals As Double, _
    ByRef leaveOneOut As Double, ByRef undetermined As Double) As Long
#Else
Public Declare Sub ShiftInBase Lib "Vantrel.dll" (ByVal mode As Long, ByVal sx As Double, _
    ByVal sy As Double, ByVal sz As Double, ByVal sa As Double, ByVal sb As Double, _
    ByVal sc As Double, ByRef x As Double, ByRef y As Double, ByRef z As Double, ByRef a As Double, _
    ByRef b As Double, ByRef c As Double)
Public Declare Sub ShiftInTool Lib "Vantrel.dll" (ByVal mode As Long, ByVal sx As Double, _
    ByVal sy As Double, ByVal sz As Double, ByVal sa As Double, ByVal sb As Double, _
    ByVal sc As Double, ByRef x As Double, ByRef y As Double, ByRef z As Double, ByRef a As Double, _
    ByRef b As Double, ByRef c As Double)
Public Declare Sub ShiftInWorld Lib "Vantrel.dll" (ByVal mode As Long, ByVal wx As Double, _
    ByVal wy As Double, ByVal wz As Double, ByVal wa As Double, ByVal wb As Double, _
    ByVal wc As Double, ByVal sx As Double, ByVal sy As Double, ByVal sz As Double, _
    ByVal sa As Double, ByVal sb As Double, ByVal sc As Double, ByRef x As Double, _
    ByRef y As Double, ByRef z As Double, ByRef a As Double, ByRef b As Double, ByRef c As Double)
Public Declare Sub VBInterface Lib "Vantrel.dll" (ByVal ox As Double, ByVal oy As Double, _
    ByVal oz As Double, ByVal oa As Double, ByVal ob As Double, ByVal oc As Double, _
    ByVal px As Double, ByVal py As Double, ByVal pz As Double, ByVal pa As Double, _
    ByVal pb As Double, ByVal pc As Double, ByVal qx As Double, ByVal qy As Double, _
    ByVal qz As Double, ByVal qa As Double, ByVal qb As Double, ByVal qc As Double, _
    ByRef x As Double, ByRef y As Double, ByRef z As Double, ByRef a As Double, ByRef b As Double, _
    ByRef c As Double)
Public Declare Sub VantrelSetMessageHandler Lib "Vantrel.dll" (ByVal handler As Long, _
    ByVal context As Long)
Public Declare Function VantrelComposePoses Lib "Vantrel.dll" (ByRef left As Double, _
    ByRef right As Double, ByRef result As Double) As Long
Public Declare Function VantrelInvertPose Lib "Vantrel.dll" (ByRef pose As Double, _
    ByRef result As Double) As Long
Public Declare Function VantrelTransformPoints Lib "Vantrel.dll" (ByRef pose As Double, _
    ByVal count As Long, ByRef points As Double, ByRef result As Double) As Long
Public Declare Function VantrelPoseToMatrix Lib "Vantrel.dll" (ByRef pose As Double, _
    ByRef matrix As Double) As Long
Public Declare Function VantrelMatrixToPose Lib "Vantrel.dll" (ByRef matrix As Double, _
    ByRef pose As Double) As Long
Public Declare Function VantrelBaseFromPoints Lib "Vantrel.dll" (ByRef origin As Double, _
    ByRef onX As Double, ByRef inXY As Double, ByRef base As Double) As Long
Public Declare Function VantrelBestFit Lib "Vantrel.dll" (ByVal method As Long, ByVal count As Long, _
    ByRef measured As Double, ByRef reference As Double, ByRef pose As Double, _
    ByRef distancesAfter As Double, ByRef rms As Double) As Long
Public Declare Function VantrelToolPoint Lib "Vantrel.dll" (ByVal count As Long, _
    ByRef flangePoses As Double, ByRef tool As Double, ByRef fixedPoint As Double, _
    ByRef rms As Double) As Long
Public Declare Function VantrelAxisAngles Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef target As Double, ByVal configuration As Long, ByRef axes As Double) As Long
Public Declare Function VantrelAllAxisAngles Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef target As Double, ByRef axes As Double, ByRef status As Long) As Long
Public Declare Function VantrelNearestAxisAngles Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef target As Double, ByRef current As Double, ByVal turns As Long, ByRef axes As Double, _
    ByRef configuration As Long) As Long
Public Declare Function VantrelForward Lib "Vantrel.dll" (ByRef arm As Double, ByRef axes As Double, _
    ByRef pose As Double) As Long
Public Declare Function VantrelToolPointReport Lib "Vantrel.dll" (ByVal count As Long, _
    ByRef flangePoses As Double, ByVal poorSpreadDegrees As Double, ByRef tool As Double, _
    ByRef fixedPoint As Double, ByRef figures As Double, ByRef residuals As Double, _
    ByRef leaveOneOut As Double, ByRef undetermined As Double) As Long
Public Declare Function VantrelBestFitReport Lib "Vantrel.dll" (ByVal method As Long, _
    ByVal count As Long, ByRef measured As Double, ByRef reference As Double, _
    ByRef weights As Double, ByVal leftOutCount As Long, ByRef leftOut As Long, _
    ByVal threshold As Double, ByVal poorSpreadDegrees As Double, ByRef pose As Double, _
    ByRef figures As Double, ByRef residuals As Double, ByRef leaveOneOut As Double, _
    ByRef undetermined As Double) As Long
Public Declare Function VantrelStatusText Lib "Vantrel.dll" (ByVal status As Long) As Long
Public Declare Function VantrelVersion Lib "Vantrel.dll" () As Long
Public Declare Function VantrelSetMessageLanguage Lib "Vantrel.dll" ( _
    ByVal language As String) As Long
Public Declare Sub VantrelSetReportHandler Lib "Vantrel.dll" (ByVal handler As Long, _
    ByVal context As Long)
Public Declare Function VantrelHandEye Lib "Vantrel.dll" (ByVal mount As Long, ByVal form As Long, _
    ByVal count As Long, ByRef robotPoses As Double, ByRef observations As Double, _
    ByVal lengthScale As Double, ByVal hasAxisValue As Long, ByVal axisValue As Double, _
    ByVal rotationWeight As Double, ByVal outlierLength As Double, ByVal outlierDegrees As Double, _
    ByRef camera As Double, ByRef target As Double, ByRef residuals As Double, ByRef rms As Double, _
    ByRef sigma As Double) As Long
Public Declare Function VantrelRobotWorldHandEye Lib "Vantrel.dll" (ByVal mount As Long, _
    ByVal form As Long, ByVal count As Long, ByRef robotPoses As Double, _
    ByRef observations As Double, ByVal lengthScale As Double, ByVal hasAxisValue As Long, _
    ByVal axisValue As Double, ByVal rotationWeight As Double, ByVal outlierLength As Double, _
    ByVal outlierDegrees As Double, ByRef camera As Double, ByRef target As Double, _
    ByRef residuals As Double, ByRef rms As Double, ByRef sigma As Double) As Long
Public Declare Function VantrelFormValueCount Lib "Vantrel.dll" (ByVal form As String) As Long
Public Declare Function VantrelConvertPoses Lib "Vantrel.dll" (ByVal source As String, _
    ByVal target As String, ByVal count As Long, ByRef values As Double, _
    ByRef result As Double) As Long
Public Declare Function VantrelInterpolatePoses Lib "Vantrel.dll" (ByVal form As String, _
    ByRef startPose As Double, ByRef endPose As Double, ByVal count As Long, _
    ByRef fractions As Double, ByRef result As Double) As Long
Public Declare Function VantrelMeanPose Lib "Vantrel.dll" (ByVal form As String, _
    ByVal count As Long, ByRef poses As Double, ByRef weights As Double, ByRef mean As Double, _
    ByRef rmsLength As Double, ByRef rmsDegrees As Double) As Long
Public Declare Function VantrelPoseDistance Lib "Vantrel.dll" (ByVal form As String, _
    ByRef a As Double, ByRef b As Double, ByRef length As Double, ByRef degrees As Double) As Long
Public Declare Function VantrelJacobian Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef axes As Double, ByVal frame As Long, ByRef jacobian As Double, _
    ByRef manipulability As Double, ByRef distances As Double) As Long
Public Declare Function VantrelCheckMove Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef start As Double, ByVal startConfiguration As Long, ByVal kind As Long, _
    ByVal targetIsAxes As Long, ByRef target As Double, ByRef options As Double, _
    ByRef result As Double, ByRef samples As Double, ByVal capacity As Long, _
    ByRef count As Long) As Long
Public Declare Function VantrelCheckProgram Lib "Vantrel.dll" (ByRef arm As Double, _
    ByRef start As Double, ByVal startConfiguration As Long, ByRef moves As Double, _
    ByVal moveCount As Long, ByRef options As Double, ByRef results As Double, _
    ByRef checked As Long) As Long
Public Declare Function VantrelBaseFromPointsReport Lib "Vantrel.dll" (ByRef origin As Double, _
    ByVal onXCount As Long, ByRef onX As Double, ByVal inXYCount As Long, ByRef inXY As Double, _
    ByVal poorSpreadDegrees As Double, ByVal squarenessDegrees As Double, ByRef base As Double, _
    ByRef figures As Double, ByRef residuals As Double, ByRef leaveOneOut As Double, _
    ByRef undetermined As Double) As Long
#End If

' The zero-ended UTF-8 text of a report as a String.
#If VBA7 Then
Private Declare PtrSafe Function lstrlenA Lib "kernel32" (ByVal text As LongPtr) As Long
Private Declare PtrSafe Function MultiByteToWideChar Lib "kernel32" (ByVal codePage As Long, _
    ByVal flags As Long, ByVal text As LongPtr, ByVal textBytes As Long, ByVal wide As LongPtr, _
    ByVal wideCharacters As Long) As Long

Public Function Utf8ToString(ByVal utf8Text As LongPtr) As String
#Else
Private Declare Function lstrlenA Lib "kernel32" (ByVal text As Long) As Long
Private Declare Function MultiByteToWideChar Lib "kernel32" (ByVal codePage As Long, _
    ByVal flags As Long, ByVal text As Long, ByVal textBytes As Long, ByVal wide As Long, _
    ByVal wideCharacters As Long) As Long

Public Function Utf8ToString(ByVal utf8Text As Long) As String
#End If
    Const CP_UTF8 As Long = 65001
    Dim bytes As Long, characters As Long
    bytes = lstrlenA(utf8Text)
    If bytes = 0 Then Exit Function
    characters = MultiByteToWideChar(CP_UTF8, 0, utf8Text, bytes, 0, 0)
    Utf8ToString = String$(characters, vbNullChar)
    MultiByteToWideChar CP_UTF8, 0, utf8Text, bytes, StrPtr(Utf8ToString), characters
End Function
