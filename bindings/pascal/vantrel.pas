{ Pascal declarations of the Vantrel library, for Free Pascal and Delphi on
  Windows (Vantrel.dll, 32 and 64 bits) and Linux (libvantrel.so): the
  exported functions, named and ordered as in exports/vantrel.h, and
  wrappers of the functions from ordinal 6 on that raise EVantrel when there
  is no answer or an argument is refused. A pose is six
  Doubles X, Y, Z (your length unit) and A, B, C (degrees); the shifts read
  and overwrite the six var parameters, VBInterface only writes them. stdcall
  is the convention of the 32-bit DLL; 64-bit targets ignore it.

  Free Pascal and Delphi unmask floating-point exceptions by default, and the
  library computes with not-a-number values where its inputs hold them. Mask
  them before the first call (unit Math):
    SetExceptionMask([exInvalidOp, exDenormalized, exZeroDivide, exOverflow,
      exUnderflow, exPrecision]); }
unit vantrel;

{$IFDEF FPC}
{$MODE DELPHI}
{$ENDIF}

interface

uses
  SysUtils;

const
{$IFDEF MSWINDOWS}
  VantrelLibrary = 'Vantrel.dll';
{$ELSE}
  VantrelLibrary = 'vantrel';
{$ENDIF}

  { The statuses of the functions from ordinal 6 on. }
  VantrelAnswered = 0;
  VantrelCaveat = 1;
  VantrelNoAnswer = -1;
  VantrelBadArgument = -2;

type
  { Receives one report: its German text in UTF-8, ended by a zero byte and
    valid only during the call, and the context given with the handler. }
  TVantrelMessageHandler = procedure(utf8Text: PAnsiChar; context: Pointer); stdcall;
  { The same with the report's number first. }
  TVantrelReportHandler = procedure(code: LongInt; utf8Text: PAnsiChar; context: Pointer); stdcall;

  TVantrelPose = array[0..5] of Double;
  TVantrelPoint = array[0..2] of Double;
  TVantrelMatrix = array[0..15] of Double;
  TVantrelArm = array[0..35] of Double;
  TVantrelAxes = array[0..5] of Double;
  { The figures of VantrelToolPointReport: rms, max, condition, spread
    (degrees), the tool's 1-sigma x, y, z, the fixed point's, the four-pose
    quality (NaN for more poses), the number of undetermined directions. }
  TVantrelToolPointFigures = array[0..11] of Double;
  { The figures of VantrelBestFitReport: rms, the optimum's rms, max,
    condition, spread (degrees), the 1-sigma of X, Y, Z, of A, B, C, of the
    turn about the fitted x, y, z axes, the number of undetermined axes, the
    pairs counted, 1 when all of them are within the threshold. }
  TVantrelBestFitFigures = array[0..16] of Double;
  { Up to three unit directions x, y, z, NaN after the last. }
  TVantrelDirections = array[0..8] of Double;
  { The Jacobian row by row; the wrist, elbow stretched, elbow folded and
    shoulder distances; a move check's 16 values (see vantrel.h). }
  TVantrelJacobian = array[0..35] of Double;
  TVantrelDistances = array[0..3] of Double;
  TVantrelMoveResult = array[0..15] of Double;

  { Raised by the wrappers below for no answer (-1) or a bad argument (-2). }
  EVantrel = class(Exception)
  public
    Status: LongInt;
    constructor CreateStatus(const functionName: string; aStatus: LongInt);
  end;

{ Shifts the pose x..c by the offset sx..sc given in base coordinates; mode 1
  is the "TCP" form. }
procedure ShiftInBase(mode: LongInt; sx, sy, sz, sa, sb, sc: Double;
  var x, y, z, a, b, c: Double); stdcall; external VantrelLibrary name 'ShiftInBase';

{ Shifts the pose x..c by the offset sx..sc given in its own tool
  coordinates; mode 1 is the "TCP" form. }
procedure ShiftInTool(mode: LongInt; sx, sy, sz, sa, sb, sc: Double;
  var x, y, z, a, b, c: Double); stdcall; external VantrelLibrary name 'ShiftInTool';

{ Shifts the pose x..c, given in the base wx..wc, by the offset sx..sc given
  in world coordinates; mode 1 is the "TCP" form. }
procedure ShiftInWorld(mode: LongInt; wx, wy, wz, wa, wb, wc: Double;
  sx, sy, sz, sa, sb, sc: Double;
  var x, y, z, a, b, c: Double); stdcall; external VantrelLibrary name 'ShiftInWorld';

{ Measures a base frame from an origin ox..oc, a point on its X axis px..pc
  and a point in its XY plane qx..qc (the angles are ignored) and writes it
  to x..c. }
procedure VBInterface(ox, oy, oz, oa, ob, oc: Double;
  px, py, pz, pa, pb, pc: Double;
  qx, qy, qz, qa, qb, qc: Double;
  var x, y, z, a, b, c: Double); stdcall; external VantrelLibrary name 'VBInterface';

{ Sends every report to handler, with context, instead of the message box or
  standard error; nil restores that default. }
procedure VantrelSetMessageHandler(handler: TVantrelMessageHandler;
  context: Pointer); stdcall; external VantrelLibrary name 'VantrelSetMessageHandler';

{ The functions from ordinal 6 on: arrays passed by their first element, as
  in exports/vantrel.h; each returns a status. }
function VantrelComposePoses(left, right, output: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelComposePoses';
function VantrelInvertPose(pose, output: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelInvertPose';
function VantrelTransformPoints(pose: PDouble; count: LongInt; points, output: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelTransformPoints';
function VantrelPoseToMatrix(pose, matrix: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelPoseToMatrix';
function VantrelMatrixToPose(matrix, pose: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelMatrixToPose';
function VantrelBaseFromPoints(origin, onX, inXY, base: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelBaseFromPoints';
function VantrelBestFit(method, count: LongInt; measured, reference, pose, distancesAfter,
  rms: PDouble): LongInt; stdcall; external VantrelLibrary name 'VantrelBestFit';
function VantrelToolPoint(count: LongInt; flangePoses, tool, fixedPoint, rms: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelToolPoint';
function VantrelAxisAngles(arm, target: PDouble; configuration: LongInt; axes: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelAxisAngles';
function VantrelAllAxisAngles(arm, target, axes: PDouble; status: PLongInt): LongInt; stdcall;
  external VantrelLibrary name 'VantrelAllAxisAngles';
function VantrelNearestAxisAngles(arm, target, current: PDouble; turns: LongInt; axes: PDouble;
  configuration: PLongInt): LongInt; stdcall; external VantrelLibrary name 'VantrelNearestAxisAngles';
function VantrelForward(arm, axes, pose: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelForward';
function VantrelStatusText(status: LongInt): PAnsiChar; stdcall;
  external VantrelLibrary name 'VantrelStatusText';
function VantrelVersion: PAnsiChar; stdcall; external VantrelLibrary name 'VantrelVersion';
function VantrelSetMessageLanguage(language: PAnsiChar): LongInt; stdcall;
  external VantrelLibrary name 'VantrelSetMessageLanguage';
procedure VantrelSetReportHandler(handler: TVantrelReportHandler; context: Pointer); stdcall;
  external VantrelLibrary name 'VantrelSetReportHandler';
{ Hand-eye calibration, AX = XB: mount 0 the camera on the flange (camera in
  flange, target in base), 1 fixed (camera in base, target in flange); form 0
  rotation vector (x, y, z, rx, ry, rz radians), 1 quaternion (x, y, z, w, qx,
  qy, qz), 2 matrix (16 values); residuals (2 per pose) may be nil. }
function VantrelHandEye(mount, form, count: LongInt; robotPoses, observations: PDouble; lengthScale: Double;
  hasAxisValue: LongInt; axisValue, rotationWeight, outlierLength, outlierDegrees: Double;
  camera, target, residuals, rms, sigma: PDouble): LongInt; stdcall; external VantrelLibrary name 'VantrelHandEye';
{ AX = ZB, with the arguments of VantrelHandEye. }
function VantrelRobotWorldHandEye(mount, form, count: LongInt; robotPoses, observations: PDouble;
  lengthScale: Double; hasAxisValue: LongInt; axisValue, rotationWeight, outlierLength, outlierDegrees: Double;
  camera, target, residuals, rms, sigma: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelRobotWorldHandEye';
function VantrelToolPointReport(count: LongInt; flangePoses: PDouble; poorSpreadDegrees: Double; tool, fixedPoint,
  figures, residuals, leaveOneOut, undetermined: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelToolPointReport';
function VantrelBestFitReport(method, count: LongInt; measured, reference, weights: PDouble; leftOutCount: LongInt;
  leftOut: PLongInt; threshold, poorSpreadDegrees: Double; pose, figures, residuals, leaveOneOut,
  undetermined: PDouble): LongInt; stdcall; external VantrelLibrary name 'VantrelBestFitReport';
function VantrelFormValueCount(form: PAnsiChar): LongInt; stdcall;
  external VantrelLibrary name 'VantrelFormValueCount';
function VantrelConvertPoses(source, target: PAnsiChar; count: LongInt; values, output: PDouble): LongInt;
  stdcall; external VantrelLibrary name 'VantrelConvertPoses';
function VantrelInterpolatePoses(form: PAnsiChar; startPose, endPose: PDouble; count: LongInt;
  fractions, output: PDouble): LongInt; stdcall; external VantrelLibrary name 'VantrelInterpolatePoses';
function VantrelMeanPose(form: PAnsiChar; count: LongInt; poses, weights, mean, rmsLength,
  rmsDegrees: PDouble): LongInt; stdcall; external VantrelLibrary name 'VantrelMeanPose';
function VantrelPoseDistance(form: PAnsiChar; a, b, distance, degrees: PDouble): LongInt; stdcall;
  external VantrelLibrary name 'VantrelPoseDistance';
function VantrelJacobian(arm, axes: PDouble; frame: LongInt; jacobian, manipulability, distances: PDouble): LongInt;
  stdcall; external VantrelLibrary name 'VantrelJacobian';
function VantrelCheckMove(arm, start: PDouble; startConfiguration, kind, endIsAxes: LongInt; finish, options,
  result, samples: PDouble; capacity: LongInt; count: PLongInt): LongInt; stdcall;
  external VantrelLibrary name 'VantrelCheckMove';
function VantrelCheckProgram(arm, start: PDouble; startConfiguration: LongInt; moves: PDouble; moveCount: LongInt;
  options, results: PDouble; checkedMoves: PLongInt): LongInt; stdcall;
  external VantrelLibrary name 'VantrelCheckProgram';

{ Wrappers: each raises EVantrel for no answer or a bad argument and returns
  the status otherwise (0, or 1 for an answer with a caveat). }
function ComposePoses(const left, right: TVantrelPose): TVantrelPose;
function InvertPose(const pose: TVantrelPose): TVantrelPose;
function PoseToMatrix(const pose: TVantrelPose): TVantrelMatrix;
function MatrixToPose(const matrix: TVantrelMatrix): TVantrelPose;
function TransformPoints(const pose: TVantrelPose; const points: array of TVantrelPoint): TArray<TVantrelPoint>;
function BaseFromPoints(const origin, onX, inXY: TVantrelPoint; out base: TVantrelPose): LongInt;
function BestFit(closedForm: Boolean; const measured, reference: array of TVantrelPoint;
  out pose: TVantrelPose; out rms: Double): LongInt;
function ToolPoint(const flangePoses: array of TVantrelPose; out tool, fixedPoint: TVantrelPoint;
  out rms: Double): LongInt;
function AxisAngles(const arm: TVantrelArm; const target: TVantrelPose; configuration: LongInt;
  out axes: TVantrelAxes): LongInt;
function NearestAxisAngles(const arm: TVantrelArm; const target: TVantrelPose; const current: TVantrelAxes;
  turns: Boolean; out axes: TVantrelAxes; out configuration: LongInt): LongInt;
function ForwardPose(const arm: TVantrelArm; const axes: TVantrelAxes): TVantrelPose;
{ The tool point of four or more poses with its figures, residuals (x, y, z
  and length per pose), leave-one-out errors and undetermined directions.
  Raises EVantrel for a bad argument only: no answer (-1) is returned with
  the directions along which the poses leave the tool free. }
function ToolPointReport(const flangePoses: array of TVantrelPose; poorSpreadDegrees: Double;
  out tool, fixedPoint: TVantrelPoint; out figures: TVantrelToolPointFigures; out residuals, leaveOneOut: TArray<Double>;
  out undetermined: TVantrelDirections): LongInt;

type
  { The result of HandEye: camera in flange and target in base (mount 0), or
    camera in base and target in flange (mount 1); per pose the length and
    degrees it misses by; the 1 sigma of camera X..C, then target X..C. }
  TVantrelHandEye = record
    Camera, Target: TVantrelPose;
    Residuals: TArray<Double>;
    RmsLength, RmsDegrees: Double;
    Sigma: array[0..11] of Double;
  end;

{ Hand-eye calibration from robot poses (flange in base) and all values of
  the views (target in camera) one after another in form; AX = ZB with
  robotWorld. hasAxisValue gives axisValue, the camera's coordinate along
  the common axis of rotations about parallel axes. }
function HandEye(mount, form: LongInt; const robotPoses: array of TVantrelPose; const observations: array of Double;
  lengthScale: Double; hasAxisValue: Boolean; axisValue, rotationWeight, outlierLength, outlierDegrees: Double;
  robotWorld: Boolean; out calibration: TVantrelHandEye): LongInt;

{ Poses in any rotation form by name ('pose', 'matrix', 'quaternion',
  'quaternion-xyzw', 'rotation-vector', 'euler-SEQ', 'euler-SEQ-rad'), the
  values of the poses one after another. }
function ConvertPoses(const source, target: AnsiString; const values: array of Double): TArray<Double>;
function InterpolatePoses(const form: AnsiString; const startPose, endPose, fractions: array of Double): TArray<Double>;
function MeanPose(const form: AnsiString; const poses: array of Double; out rmsLength, rmsDegrees: Double): TArray<Double>;
function PoseDistance(const form: AnsiString; const a, b: array of Double; out degrees: Double): Double;
{ The Jacobian at axes, in the tool frame when toolFrame is True. }
function Jacobian(const arm: TVantrelArm; const axes: TVantrelAxes; toolFrame: Boolean;
  out matrix: TVantrelJacobian; out manipulability: Double; out distances: TVantrelDistances): LongInt;
{ A move from start (axes when startConfiguration is -1, else a pose) to
  finish (axes when finishIsAxes), linear or axis move, default options;
  answer as VantrelCheckMove writes its result, count the number of samples. }
function CheckMove(const arm: TVantrelArm; const start: TVantrelPose; startConfiguration: LongInt;
  linear: Boolean; const finish: TVantrelPose; finishIsAxes: Boolean; out answer: TVantrelMoveResult;
  out count: LongInt): LongInt;
{ The best fit of measured onto reference with its figures, residuals (x, y,
  z and length per pair), leave-one-out errors and undetermined axes;
  weights empty for 1 everywhere, leftOut the 0-based indices of pairs left
  out. Raises EVantrel for a bad argument only: no answer (-1) is returned
  with NaN values. }
function BestFitReport(closedForm: Boolean; const measured, reference: array of TVantrelPoint;
  const weights: array of Double; const leftOut: array of LongInt; threshold, poorSpreadDegrees: Double;
  out pose: TVantrelPose; out figures: TVantrelBestFitFigures; out residuals, leaveOneOut: TArray<Double>;
  out undetermined: TVantrelDirections): LongInt;

type
  { The figures of VantrelBaseFromPointsReport: rms, max, condition, spread
    (degrees), the origin's 1-sigma x, y, z, that of A, B, C and that of the
    turn about the base's own X, Y, Z (degrees), the squareness (degrees),
    the number of undetermined turn axes. }
  TVantrelBaseFigures = array[0..14] of Double;

function VantrelBaseFromPointsReport(origin: PDouble; onXCount: LongInt; onX: PDouble; inXYCount: LongInt;
  inXY: PDouble; poorSpreadDegrees, squarenessDegrees: Double; base, figures, residuals, leaveOneOut,
  undetermined: PDouble): LongInt; stdcall; external VantrelLibrary name 'VantrelBaseFromPointsReport';
{ The base from its origin, points on its X axis and points in its XY plane
  by least squares, with its figures, residuals (x, y, z and length per
  point, the X points first), leave-one-out errors and undetermined turn
  axes. Raises EVantrel for a bad argument only: no answer (-1) is returned
  with the axes the points leave free. }
function BaseFromPointsReport(const origin: TVantrelPoint; const onX, inXY: array of TVantrelPoint;
  poorSpreadDegrees, squarenessDegrees: Double; out base: TVantrelPose; out figures: TVantrelBaseFigures;
  out residuals, leaveOneOut: TArray<Double>; out undetermined: TVantrelDirections): LongInt;

implementation

constructor EVantrel.CreateStatus(const functionName: string; aStatus: LongInt);
begin
  inherited Create(functionName + ': ' + string(VantrelStatusText(aStatus)));
  Status := aStatus;
end;

function Checked(const functionName: string; status: LongInt): LongInt;
begin
  if status < 0 then
    raise EVantrel.CreateStatus(functionName, status);
  Result := status;
end;

function ComposePoses(const left, right: TVantrelPose): TVantrelPose;
begin
  Checked('VantrelComposePoses', VantrelComposePoses(@left[0], @right[0], @Result[0]));
end;

function InvertPose(const pose: TVantrelPose): TVantrelPose;
begin
  Checked('VantrelInvertPose', VantrelInvertPose(@pose[0], @Result[0]));
end;

function PoseToMatrix(const pose: TVantrelPose): TVantrelMatrix;
begin
  Checked('VantrelPoseToMatrix', VantrelPoseToMatrix(@pose[0], @Result[0]));
end;

function MatrixToPose(const matrix: TVantrelMatrix): TVantrelPose;
begin
  Checked('VantrelMatrixToPose', VantrelMatrixToPose(@matrix[0], @Result[0]));
end;

function TransformPoints(const pose: TVantrelPose; const points: array of TVantrelPoint): TArray<TVantrelPoint>;
var
  first: PDouble;
begin
  Result := nil;
  SetLength(Result, Length(points));
  if Length(points) = 0 then
    Exit;
  first := @points[0][0];
  Checked('VantrelTransformPoints', VantrelTransformPoints(@pose[0], Length(points), first, @Result[0][0]));
end;

function BaseFromPoints(const origin, onX, inXY: TVantrelPoint; out base: TVantrelPose): LongInt;
begin
  Result := Checked('VantrelBaseFromPoints', VantrelBaseFromPoints(@origin[0], @onX[0], @inXY[0], @base[0]));
end;

function BestFit(closedForm: Boolean; const measured, reference: array of TVantrelPoint;
  out pose: TVantrelPose; out rms: Double): LongInt;
begin
  if (Length(measured) <> Length(reference)) or (Length(measured) = 0) then
    raise EVantrel.CreateStatus('VantrelBestFit', VantrelBadArgument);
  Result := Checked('VantrelBestFit', VantrelBestFit(Ord(closedForm), Length(measured), @measured[0][0],
    @reference[0][0], @pose[0], nil, @rms));
end;

function ToolPoint(const flangePoses: array of TVantrelPose; out tool, fixedPoint: TVantrelPoint;
  out rms: Double): LongInt;
begin
  if Length(flangePoses) = 0 then
    raise EVantrel.CreateStatus('VantrelToolPoint', VantrelBadArgument);
  Result := Checked('VantrelToolPoint', VantrelToolPoint(Length(flangePoses), @flangePoses[0][0], @tool[0],
    @fixedPoint[0], @rms));
end;

function AxisAngles(const arm: TVantrelArm; const target: TVantrelPose; configuration: LongInt;
  out axes: TVantrelAxes): LongInt;
begin
  Result := Checked('VantrelAxisAngles', VantrelAxisAngles(@arm[0], @target[0], configuration, @axes[0]));
end;

function NearestAxisAngles(const arm: TVantrelArm; const target: TVantrelPose; const current: TVantrelAxes;
  turns: Boolean; out axes: TVantrelAxes; out configuration: LongInt): LongInt;
begin
  Result := Checked('VantrelNearestAxisAngles', VantrelNearestAxisAngles(@arm[0], @target[0], @current[0],
    Ord(turns), @axes[0], @configuration));
end;

function ForwardPose(const arm: TVantrelArm; const axes: TVantrelAxes): TVantrelPose;
begin
  Checked('VantrelForward', VantrelForward(@arm[0], @axes[0], @Result[0]));
end;

function HandEye(mount, form: LongInt; const robotPoses: array of TVantrelPose; const observations: array of Double;
  lengthScale: Double; hasAxisValue: Boolean; axisValue, rotationWeight, outlierLength, outlierDegrees: Double;
  robotWorld: Boolean; out calibration: TVantrelHandEye): LongInt;
var
  per: LongInt;
  rms: array[0..1] of Double;
  name: string;
begin
  if form = 2 then per := 16 else if form = 1 then per := 7 else per := 6;
  if robotWorld then name := 'VantrelRobotWorldHandEye' else name := 'VantrelHandEye';
  if (Length(robotPoses) = 0) or (Length(observations) <> per * Length(robotPoses)) then
    raise EVantrel.CreateStatus(name, VantrelBadArgument);
  calibration.Residuals := nil;
  SetLength(calibration.Residuals, 2 * Length(robotPoses));
  if robotWorld then
    Result := Checked(name, VantrelRobotWorldHandEye(mount, form, Length(robotPoses), @robotPoses[0][0],
      @observations[0], lengthScale, Ord(hasAxisValue), axisValue, rotationWeight, outlierLength, outlierDegrees,
      @calibration.Camera[0], @calibration.Target[0], @calibration.Residuals[0], @rms[0], @calibration.Sigma[0]))
  else
    Result := Checked(name, VantrelHandEye(mount, form, Length(robotPoses), @robotPoses[0][0], @observations[0],
      lengthScale, Ord(hasAxisValue), axisValue, rotationWeight, outlierLength, outlierDegrees, @calibration.Camera[0],
      @calibration.Target[0], @calibration.Residuals[0], @rms[0], @calibration.Sigma[0]));
  calibration.RmsLength := rms[0];
  calibration.RmsDegrees := rms[1];
end;

function ToolPointReport(const flangePoses: array of TVantrelPose; poorSpreadDegrees: Double;
  out tool, fixedPoint: TVantrelPoint; out figures: TVantrelToolPointFigures; out residuals, leaveOneOut: TArray<Double>;
  out undetermined: TVantrelDirections): LongInt;
begin
  if Length(flangePoses) = 0 then
    raise EVantrel.CreateStatus('VantrelToolPointReport', VantrelBadArgument);
  SetLength(residuals, 4 * Length(flangePoses));
  SetLength(leaveOneOut, Length(flangePoses));
  Result := VantrelToolPointReport(Length(flangePoses), @flangePoses[0][0], poorSpreadDegrees, @tool[0],
    @fixedPoint[0], @figures[0], @residuals[0], @leaveOneOut[0], @undetermined[0]);
  if Result = VantrelBadArgument then
    raise EVantrel.CreateStatus('VantrelToolPointReport', Result);
end;

function FormCount(const form: AnsiString): LongInt;
begin
  Result := VantrelFormValueCount(PAnsiChar(form));
  if Result = 0 then
    raise EVantrel.CreateStatus('VantrelFormValueCount', VantrelBadArgument);
end;

function ConvertPoses(const source, target: AnsiString; const values: array of Double): TArray<Double>;
var
  n, k: LongInt;
begin
  n := FormCount(source);
  k := FormCount(target);
  if (Length(values) = 0) or (Length(values) mod n <> 0) then
    raise EVantrel.CreateStatus('VantrelConvertPoses', VantrelBadArgument);
  Result := nil;
  SetLength(Result, Length(values) div n * k);
  Checked('VantrelConvertPoses', VantrelConvertPoses(PAnsiChar(source), PAnsiChar(target), Length(values) div n,
    @values[0], @Result[0]));
end;

function InterpolatePoses(const form: AnsiString; const startPose, endPose, fractions: array of Double): TArray<Double>;
var
  n: LongInt;
begin
  n := FormCount(form);
  if (Length(startPose) <> n) or (Length(endPose) <> n) or (Length(fractions) = 0) then
    raise EVantrel.CreateStatus('VantrelInterpolatePoses', VantrelBadArgument);
  Result := nil;
  SetLength(Result, Length(fractions) * n);
  Checked('VantrelInterpolatePoses', VantrelInterpolatePoses(PAnsiChar(form), @startPose[0], @endPose[0],
    Length(fractions), @fractions[0], @Result[0]));
end;

function MeanPose(const form: AnsiString; const poses: array of Double; out rmsLength, rmsDegrees: Double): TArray<Double>;
var
  n: LongInt;
begin
  n := FormCount(form);
  if (Length(poses) = 0) or (Length(poses) mod n <> 0) then
    raise EVantrel.CreateStatus('VantrelMeanPose', VantrelBadArgument);
  Result := nil;
  SetLength(Result, n);
  Checked('VantrelMeanPose', VantrelMeanPose(PAnsiChar(form), Length(poses) div n, @poses[0], nil, @Result[0],
    @rmsLength, @rmsDegrees));
end;

function PoseDistance(const form: AnsiString; const a, b: array of Double; out degrees: Double): Double;
var
  n: LongInt;
begin
  n := FormCount(form);
  if (Length(a) <> n) or (Length(b) <> n) then
    raise EVantrel.CreateStatus('VantrelPoseDistance', VantrelBadArgument);
  Checked('VantrelPoseDistance', VantrelPoseDistance(PAnsiChar(form), @a[0], @b[0], @Result, @degrees));
end;

function Jacobian(const arm: TVantrelArm; const axes: TVantrelAxes; toolFrame: Boolean;
  out matrix: TVantrelJacobian; out manipulability: Double; out distances: TVantrelDistances): LongInt;
begin
  Result := Checked('VantrelJacobian', VantrelJacobian(@arm[0], @axes[0], Ord(toolFrame), @matrix[0],
    @manipulability, @distances[0]));
end;

function CheckMove(const arm: TVantrelArm; const start: TVantrelPose; startConfiguration: LongInt;
  linear: Boolean; const finish: TVantrelPose; finishIsAxes: Boolean; out answer: TVantrelMoveResult;
  out count: LongInt): LongInt;
begin
  Result := Checked('VantrelCheckMove', VantrelCheckMove(@arm[0], @start[0], startConfiguration, Ord(not linear),
    Ord(finishIsAxes), @finish[0], nil, @answer[0], nil, 0, @count));
end;

function BestFitReport(closedForm: Boolean; const measured, reference: array of TVantrelPoint;
  const weights: array of Double; const leftOut: array of LongInt; threshold, poorSpreadDegrees: Double;
  out pose: TVantrelPose; out figures: TVantrelBestFitFigures; out residuals, leaveOneOut: TArray<Double>;
  out undetermined: TVantrelDirections): LongInt;
var
  weightValues: PDouble;
  leftOutValues: PLongInt;
begin
  if (Length(measured) <> Length(reference)) or (Length(measured) = 0) or
    ((Length(weights) <> 0) and (Length(weights) <> Length(measured))) then
    raise EVantrel.CreateStatus('VantrelBestFitReport', VantrelBadArgument);
  weightValues := nil;
  if Length(weights) > 0 then
    weightValues := @weights[0];
  leftOutValues := nil;
  if Length(leftOut) > 0 then
    leftOutValues := @leftOut[0];
  SetLength(residuals, 4 * Length(measured));
  SetLength(leaveOneOut, Length(measured));
  Result := VantrelBestFitReport(Ord(closedForm), Length(measured), @measured[0][0], @reference[0][0], weightValues,
    Length(leftOut), leftOutValues, threshold, poorSpreadDegrees, @pose[0], @figures[0], @residuals[0],
    @leaveOneOut[0], @undetermined[0]);
  if Result = VantrelBadArgument then
    raise EVantrel.CreateStatus('VantrelBestFitReport', Result);
end;


function BaseFromPointsReport(const origin: TVantrelPoint; const onX, inXY: array of TVantrelPoint;
  poorSpreadDegrees, squarenessDegrees: Double; out base: TVantrelPose; out figures: TVantrelBaseFigures;
  out residuals, leaveOneOut: TArray<Double>; out undetermined: TVantrelDirections): LongInt;
var
  count: LongInt;
begin
  if (Length(onX) = 0) or (Length(inXY) = 0) then
    raise EVantrel.CreateStatus('VantrelBaseFromPointsReport', VantrelBadArgument);
  count := Length(onX) + Length(inXY);
  residuals := nil;
  leaveOneOut := nil;
  SetLength(residuals, 4 * count);
  SetLength(leaveOneOut, count);
  Result := VantrelBaseFromPointsReport(@origin[0], Length(onX), @onX[0][0], Length(inXY), @inXY[0][0],
    poorSpreadDegrees, squarenessDegrees, @base[0], @figures[0], @residuals[0], @leaveOneOut[0], @undetermined[0]);
  if Result = VantrelBadArgument then
    raise EVantrel.CreateStatus('VantrelBaseFromPointsReport', Result);
end;

end.
