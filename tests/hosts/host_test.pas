{ A Free Pascal host of the library through bindings/pascal/vantrel.pas: it
  replays the reference table of the exports bit for bit, with its reports
  taken through the message handler.

    host_test table.txt     (table from scripts/hosts/bits_table.py)

  Prints one line per failed check and a closing "N passed, N failed" line. }
program host_test;

{$MODE DELPHI}

uses
  SysUtils, Classes, Math, vantrel;

type
  TResult = array[0..5] of Double;

var
  passed, failed, reports: Integer;
  lastText: AnsiString;

procedure Check(ok: Boolean; const what: string);
begin
  if ok then
    Inc(passed)
  else
  begin
    Inc(failed);
    WriteLn('FAILED: ', what);
  end;
end;

procedure Collect(utf8Text: PAnsiChar; context: Pointer); stdcall;
begin
  Inc(PInteger(context)^);
  lastText := utf8Text;
end;

function FromBits(const hex: string): Double;
var
  bits: QWord;
begin
  bits := StrToQWord('$' + hex);
  Move(bits, Result, SizeOf(Result));
end;

function Bits(value: Double): QWord;
begin
  Move(value, Result, SizeOf(Result));
end;

{ Not-a-number matches not-a-number; every other value must have the same bits. }
function SameResult(const got, want: TResult): Boolean;
var
  i: Integer;
begin
  for i := 0 to 5 do
    if not ((got[i] <> got[i]) and (want[i] <> want[i])) and (Bits(got[i]) <> Bits(want[i])) then
      Exit(False);
  Result := True;
end;

procedure Replay(const path: string);
var
  lines, fields: TStringList;
  row, i, mode, expectedReports: Integer;
  v: array of Double;
  r, want: TResult;
  name: string;
begin
  lines := TStringList.Create;
  fields := TStringList.Create;
  fields.Delimiter := ' ';
  fields.StrictDelimiter := True;
  lines.LoadFromFile(path);
  for row := 0 to lines.Count - 1 do
  begin
    fields.DelimitedText := lines[row];
    name := fields[0];
    mode := StrToInt(fields[1]);
    expectedReports := StrToInt(fields[2]);
    SetLength(v, fields.Count - 3);
    for i := 0 to High(v) do
      v[i] := FromBits(fields[3 + i]);
    reports := 0;
    if (name = 'ShiftInBase') or (name = 'ShiftInTool') then
    begin
      for i := 0 to 5 do begin r[i] := v[6 + i]; want[i] := v[12 + i]; end;
      if name = 'ShiftInBase' then
        ShiftInBase(mode, v[0], v[1], v[2], v[3], v[4], v[5], r[0], r[1], r[2], r[3], r[4], r[5])
      else
        ShiftInTool(mode, v[0], v[1], v[2], v[3], v[4], v[5], r[0], r[1], r[2], r[3], r[4], r[5]);
    end
    else if name = 'ShiftInWorld' then
    begin
      for i := 0 to 5 do begin r[i] := v[12 + i]; want[i] := v[18 + i]; end;
      ShiftInWorld(mode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
        r[0], r[1], r[2], r[3], r[4], r[5]);
    end
    else if name = 'VBInterface' then
    begin
      for i := 0 to 5 do begin r[i] := -1; want[i] := v[18 + i]; end;
      VBInterface(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
        v[12], v[13], v[14], v[15], v[16], v[17], r[0], r[1], r[2], r[3], r[4], r[5]);
    end
    else
    begin
      Check(False, 'unknown function in the table: ' + name);
      Continue;
    end;
    Check(SameResult(r, want), Format('%s mode %d, table row %d: the same bits', [name, mode, row + 1]));
    Check(reports = expectedReports, Format('%s mode %d, table row %d: %d reports through the handler (got %d)',
      [name, mode, row + 1, expectedReports, reports]));
  end;
  Check(lines.Count > 0, 'the table has rows');
  WriteLn('reference table: ', lines.Count, ' rows replayed');
  fields.Free;
  lines.Free;
end;

const
  Arm: TVantrelArm = (150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350,
    -185, -155, -130, -350, -130, -350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0);

var
  lastCode: LongInt;

procedure CollectNumbered(code: LongInt; utf8Text: PAnsiChar; context: Pointer); stdcall;
begin
  Inc(PInteger(context)^);
  lastCode := code;
  lastText := utf8Text;
end;

function Near(const got, want: array of Double; tolerance: Double): Boolean;
var
  i: Integer;
begin
  for i := 0 to High(want) do
    if not (Abs(got[i] - want[i]) <= tolerance) then
      Exit(False);
  Result := True;
end;

function MakePose(x, y, z, a, b, c: Double): TVantrelPose;
begin
  Result[0] := x; Result[1] := y; Result[2] := z; Result[3] := a; Result[4] := b; Result[5] := c;
end;

{ Every function from ordinal 6 on through the wrappers: statuses below 0
  become EVantrel. }
procedure RunOperations;
const
  flange: TVantrelPose = (500, 100, 800, 90, 0, 180);
  tool: TVantrelPose = (0, 0, 150, 0, 0, 0);
  origin: TVantrelPoint = (0, 0, 0);
  onX: TVantrelPoint = (100, 0, 0);
  onLine: TVantrelPoint = (200, 0, 0);
  start: TVantrelAxes = (20, -40, 30, 10, 45, -30);
var
  tcp, back, base, pose: TVantrelPose;
  matrix: TVantrelMatrix;
  moved: TArray<TVantrelPoint>;
  reference, measured: array[0..4] of TVantrelPoint;
  flanges: array[0..3] of TVantrelPose;
  five: array[0..4] of TVantrelPose;
  figures: TVantrelToolPointFigures;
  residuals, leaveOneOut: TArray<Double>;
  directions: TVantrelDirections;
  tip, fixedPoint, p: TVantrelPoint;
  axes, nearest: TVantrelAxes;
  rms: Double;
  k, configuration, status: LongInt;
  raised: Boolean;
  values, converted: TArray<Double>;
  spreadLength, spreadDegrees, degrees: Double;
begin
  tcp := ComposePoses(flange, tool);
  Check(Near(tcp, [500, 100, 650], 1e-6), 'ComposePoses');
  back := ComposePoses(tcp, InvertPose(tool));
  Check(Near(back, [500, 100, 800], 1e-6), 'InvertPose');
  matrix := PoseToMatrix(tool);
  Check((matrix[11] = 150) and (matrix[15] = 1), 'PoseToMatrix');
  Check(Near(MatrixToPose(PoseToMatrix(tcp)), tcp, 1e-9), 'MatrixToPose');
  matrix[0] := -1;
  raised := False;
  try
    MatrixToPose(matrix);
  except
    on e: EVantrel do raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'MatrixToPose refuses a reflection');
  p[0] := 1; p[1] := 0; p[2] := 0;
  pose[0] := 10; pose[1] := 20; pose[2] := 30; pose[3] := 90; pose[4] := 0; pose[5] := 0;
  moved := TransformPoints(pose, [p]);
  Check((Length(moved) = 1) and Near(moved[0], [10, 21, 30], 1e-9), 'TransformPoints');

  reports := 0;
  VantrelSetReportHandler(CollectNumbered, @reports);
  Check(BaseFromPoints(origin, onX, onLine, base) = VantrelCaveat, 'BaseFromPoints: a caveat on a line');
  Check((reports = 1) and (lastCode = 601) and (lastText = 'Die Punkte spannen keine Ebene auf'),
    'the numbered report: ' + lastText);
  Check(VantrelSetMessageLanguage('en') = 0, 'English');
  BaseFromPoints(origin, onX, onLine, base);
  Check(lastText = 'The points span no plane', 'English text: ' + lastText);
  VantrelSetMessageLanguage('de');
  raised := False;
  try
    BaseFromPoints(origin, origin, onX, base);
  except
    on e: EVantrel do raised := e.Status = VantrelNoAnswer;
  end;
  Check(raised, 'BaseFromPoints: no X axis, no answer');

  for k := 0 to 4 do
  begin
    reference[k][0] := 0; reference[k][1] := 0; reference[k][2] := 0;
    if k in [1..3] then reference[k][k - 1] := 100;
  end;
  reference[4][0] := 50; reference[4][1] := 60; reference[4][2] := 70;
  for k := 0 to 4 do
  begin
    measured[k] := reference[k];
    measured[k][0] := measured[k][0] - 10;
  end;
  Check((BestFit(False, measured, reference, pose, rms) = VantrelAnswered) and
    Near(pose, [10, 0, 0, 0, 0, 0], 1e-9) and (rms < 1e-9), 'BestFit, the library''s fit');
  Check((BestFit(True, measured, reference, pose, rms) = VantrelAnswered) and
    Near(pose, [10, 0, 0, 0, 0, 0], 1e-9), 'BestFit, the closed form');
  raised := False;
  try
    BestFit(False, [measured[0], measured[1], measured[2]], [reference[0], reference[1], reference[2]], pose, rms);
  except
    on e: EVantrel do raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'BestFit refuses three pairs for the library''s fit');

  flanges[0] := MakePose(500, 0, -100, 0, 0, 0);
  flanges[1] := MakePose(450, 0, -86.60254037844386, 0, 30, 0);
  flanges[2] := MakePose(500, 50, -86.60254037844386, 0, 0, 30);
  flanges[3] := MakePose(500, -50, -86.60254037844386, 90, 30, 0);
  Check((ToolPoint(flanges, tip, fixedPoint, rms) = VantrelAnswered) and Near(tip, [0, 0, 100], 1e-6) and
    Near(fixedPoint, [500, 0, 0], 1e-6), 'ToolPoint');
  for k := 0 to 3 do five[k] := flanges[k];
  five[4] := MakePose(550, 0, -86.60254037844386, 0, -30, 0);
  Check((ToolPointReport(five, 15.0, tip, fixedPoint, figures, residuals, leaveOneOut, directions) = VantrelAnswered)
    and Near(tip, [0, 0, 100], 1e-6) and Near(fixedPoint, [500, 0, 0], 1e-6) and (figures[0] < 1e-6) and
    (figures[11] = 0) and (Length(residuals) = 20) and (Length(leaveOneOut) = 5), 'ToolPointReport of five poses');
  for k := 0 to 4 do five[k] := MakePose(0, 0, 0, 40 * k, 0, 0);
  Check((ToolPointReport(five, 15.0, tip, fixedPoint, figures, residuals, leaveOneOut, directions) = VantrelNoAnswer)
    and (figures[11] = 1) and (Abs(Abs(directions[2]) - 1) < 1e-9), 'ToolPointReport: free along the flange z axis');

  pose := ForwardPose(Arm, start);
  Check(NearestAxisAngles(Arm, pose, start, False, nearest, configuration) = VantrelAnswered, 'NearestAxisAngles');
  Check(Near(nearest, start, 1e-6) and (configuration >= 0) and (configuration <= 7), 'the nearest axes');
  status := AxisAngles(Arm, pose, configuration, axes);
  Check((status = VantrelAnswered) and Near(axes, nearest, 0), 'AxisAngles of the nearest configuration');
  Check(Near(ForwardPose(Arm, axes), pose, 1e-6), 'ForwardPose of AxisAngles');
  raised := False;
  try
    AxisAngles(Arm, pose, 8, axes);
  except
    on e: EVantrel do raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'AxisAngles refuses configuration 8');
  Check(string(VantrelStatusText(-1)) = 'no answer', 'VantrelStatusText');
  Check(Length(string(VantrelVersion)) > 0, 'VantrelVersion');

  converted := ConvertPoses('pose', 'quaternion-xyzw', [1, 2, 3, 90, 0, 0, 4, 5, 6, 0, 0, 0]);
  Check((Length(converted) = 14) and Near(converted, [1, 2, 3, 0, 0, Sqrt(0.5), Sqrt(0.5), 4, 5, 6, 0, 0, 0, 1], 1e-9),
    'ConvertPoses pose to quaternion-xyzw');
  values := ConvertPoses('quaternion-xyzw', 'euler-XYZ', converted);
  Check(Near(values, [1, 2, 3, 0, 0, 90, 4, 5, 6, 0, 0, 0], 1e-7), 'ConvertPoses to euler-XYZ (the pose''s own degree constant)');
  values := InterpolatePoses('euler-ZYX', [0, 0, 0, 0, 0, 0], [10, 0, 0, 90, 0, 0], [0.5]);
  Check(Near(values, [5, 0, 0, 45, 0, 0], 1e-12), 'InterpolatePoses');
  values := MeanPose('euler-ZYX', [0, 0, 0, 10, 0, 0, 2, 0, 0, -10, 0, 0], spreadLength, spreadDegrees);
  Check(Near(values, [1, 0, 0, 0, 0, 0], 1e-12) and (Abs(spreadLength - 1) < 1e-12) and
    (Abs(spreadDegrees - 10) < 1e-12), 'MeanPose');
  Check((PoseDistance('euler-ZYX', [0, 0, 0, 0, 0, 0], [3, 4, 0, 90, 0, 0], degrees) = 5) and (degrees = 90),
    'PoseDistance');
  raised := False;
  try
    ConvertPoses('matrix', 'pose', [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1]);
  except
    on e: EVantrel do raised := e.Status = VantrelNoAnswer;
  end;
  Check(raised, 'ConvertPoses refuses a reflection');
  VantrelSetReportHandler(nil, nil);
end;

{ The views of a known camera on the flange and its target, made with the
  library's pose algebra; both equations give them back. }
procedure RunHandEye;
const
  camera: TVantrelPose = (40, -30, 90, 0, 5, 170);
  target: TVantrelPose = (900, 100, 0, 90, 0, 10);
var
  flanges: array[0..3] of TVantrelPose;
  views: array[0..63] of Double;
  matrix: TVantrelMatrix;
  calibration: TVantrelHandEye;
  k, i: LongInt;
  robotWorld, raised: Boolean;
begin
  flanges[0] := MakePose(800, 0, 500, 0, 0, 180);
  flanges[1] := MakePose(850, 100, 450, 30, 20, 160);
  flanges[2] := MakePose(750, -80, 520, -40, -15, -170);
  flanges[3] := MakePose(820, 60, 480, 10, 35, 175);
  for k := 0 to 3 do
  begin
    matrix := PoseToMatrix(ComposePoses(ComposePoses(InvertPose(camera), InvertPose(flanges[k])), target));
    for i := 0 to 15 do views[16 * k + i] := matrix[i];
  end;
  for robotWorld in [False, True] do
    Check((HandEye(0, 2, flanges, views, 1, False, 0, 0, 0, 0, robotWorld, calibration) = VantrelAnswered) and
      Near(calibration.Camera, camera, 1e-9) and Near(calibration.Target, target, 1e-9) and
      (calibration.RmsLength < 1e-9) and (Length(calibration.Residuals) = 8), 'HandEye');
  views[5] := 2;
  raised := False;
  try
    HandEye(0, 2, flanges, views, 1, False, 0, 0, 0, 0, False, calibration);
  except
    on e: EVantrel do raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'HandEye refuses a view that is no pose');
end;

{ The Jacobian and the move check through their wrappers. }
procedure RunMoves;
const
  wristAt45: TVantrelAxes = (0, -90, 90, 0, 45, 0);
  start: TVantrelPose = (1000, 0, 800, 0, 90, 0);
  down: TVantrelPose = (1000, 0, 660, 0, 90, 0);
var
  matrix: TVantrelJacobian;
  distances: TVantrelDistances;
  answer: TVantrelMoveResult;
  manipulability: Double;
  count: LongInt;
  raised: Boolean;
  bad: TVantrelPose;
begin
  Check((Jacobian(Arm, wristAt45, False, matrix, manipulability, distances) = VantrelAnswered) and
    (manipulability > 0) and (Abs(distances[0] - 45) < 1e-9), 'Jacobian');
  Check(CheckMove(Arm, start, 0, True, down, False, answer, count) = VantrelAnswered, 'CheckMove answers');
  Check((answer[0] = 0) and (answer[2] = 2) and (answer[3] = 2) and (answer[4] = 35) and
    (Abs(answer[1] * 140 - 73) <= 1) and (count > 70), 'CheckMove: A2 at its upper limit');
  bad := down;
  bad[2] := NaN;
  raised := False;
  try
    CheckMove(Arm, start, 0, True, bad, False, answer, count);
  except
    on e: EVantrel do raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'CheckMove refuses a not-a-number target');
end;

{ The best-fit report: a pair left out is predicted, a weight of 2 is the
  pair given twice, a negative weight raises. }
procedure RunBestFitReport;
var
  turn, pose, twicePose: TVantrelPose;
  measured, reference: array[0..5] of TVantrelPoint;
  measured7, reference7: array[0..6] of TVantrelPoint;
  moved: TArray<TVantrelPoint>;
  figures: TVantrelBestFitFigures;
  twiceRms: Double;
  residuals, leaveOneOut: TArray<Double>;
  axes: TVantrelDirections;
  k: LongInt;
  raised: Boolean;
begin
  turn := MakePose(25, -12.5, 4, 8, -3, 5);
  measured[0][0] := 0; measured[0][1] := 0; measured[0][2] := 0;
  measured[1][0] := 400; measured[1][1] := 0; measured[1][2] := 0;
  measured[2][0] := 0; measured[2][1] := 300; measured[2][2] := 0;
  measured[3][0] := 0; measured[3][1] := 0; measured[3][2] := 200;
  measured[4][0] := 380; measured[4][1] := 290; measured[4][2] := 150;
  measured[5][0] := 120; measured[5][1] := -80; measured[5][2] := 60;
  moved := TransformPoints(turn, measured);
  for k := 0 to 5 do reference[k] := moved[k];
  reference[2][1] := reference[2][1] + 5;
  Check((BestFitReport(True, measured, reference, [], [2], 0.1, 0, pose, figures, residuals, leaveOneOut, axes) =
    VantrelAnswered) and Near(pose, turn, 1e-9) and (figures[0] < 1e-9) and (Abs(residuals[4 * 2 + 3] - 5) < 1e-9) and
    (figures[15] = 5) and (figures[16] = 1) and (figures[14] = 0), 'BestFitReport with pair 2 left out');
  for k := 0 to 5 do
  begin
    measured7[k] := measured[k];
    reference7[k] := reference[k];
  end;
  measured7[6] := measured[5];
  reference7[6] := reference[5];
  Check(BestFitReport(True, measured7, reference7, [], [], 10, 0, twicePose, figures, residuals, leaveOneOut, axes) =
    VantrelAnswered, 'BestFitReport of seven pairs');
  twiceRms := figures[0];
  Check((BestFitReport(True, measured, reference, [1, 1, 1, 1, 1, 2], [], 10, 0, pose, figures, residuals,
    leaveOneOut, axes) = VantrelAnswered) and Near(pose, twicePose, 1e-9) and (Abs(figures[0] - twiceRms) < 1e-9 *
    twiceRms), 'BestFitReport: a weight of 2 is the pair given twice');
  raised := False;
  try
    BestFitReport(True, measured, reference, [1, 1, -1, 1, 1, 1], [], 0.1, 0, pose, figures, residuals, leaveOneOut,
      axes);
  except
    on e: EVantrel do
      raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'BestFitReport refuses a negative weight');
end;

{ The base from many points through its wrapper: exact points give the base
  back, one point in each the three-point base, points on one line no answer. }
procedure RunBaseReport;
const
  origin: TVantrelPoint = (100, 200, 50);
var
  onX, inXY: array[0..1] of TVantrelPoint;
  base, three: TVantrelPose;
  figures: TVantrelBaseFigures;
  residuals, leaveOneOut: TArray<Double>;
  axes: TVantrelDirections;
  raised: Boolean;
  none: array of TVantrelPoint;
begin
  onX[0][0] := 100 + 300 * Cos(Pi / 6); onX[0][1] := 200 + 300 * Sin(Pi / 6); onX[0][2] := 50;
  onX[1][0] := 100 + 600 * Cos(Pi / 6); onX[1][1] := 200 + 600 * Sin(Pi / 6); onX[1][2] := 50;
  inXY[0][0] := 100 - 400 * Sin(Pi / 6); inXY[0][1] := 200 + 400 * Cos(Pi / 6); inXY[0][2] := 50;
  inXY[1][0] := inXY[0][0] + 100 * Cos(Pi / 6); inXY[1][1] := inXY[0][1] + 100 * Sin(Pi / 6); inXY[1][2] := 50;
  Check((BaseFromPointsReport(origin, onX, inXY, 15.0, 1.0, base, figures, residuals, leaveOneOut, axes) =
    VantrelAnswered) and Near(base, [100, 200, 50, 30, 0, 0], 1e-6) and (figures[1] < 1e-9) and
    (figures[14] = 0) and (Length(residuals) = 16) and (Length(leaveOneOut) = 4), 'BaseFromPointsReport');
  Check((BaseFromPoints(origin, onX[0], inXY[0], three) = VantrelAnswered) and
    (BaseFromPointsReport(origin, onX[0], inXY[0], 15.0, 1.0, base, figures, residuals, leaveOneOut, axes) =
    VantrelAnswered) and Near(base, three, 1e-9), 'BaseFromPointsReport of three points');
  Check((BaseFromPointsReport(origin, onX, onX, 15.0, 1.0, base, figures, residuals, leaveOneOut, axes) =
    VantrelNoAnswer) and (figures[14] = 1) and IsNan(base[0]) and (Abs(axes[0] - Cos(Pi / 6)) < 1e-9),
    'BaseFromPointsReport: the XY points on the X line');
  none := nil;
  raised := False;
  try
    BaseFromPointsReport(origin, none, inXY, 15.0, 1.0, base, figures, residuals, leaveOneOut, axes);
  except
    on e: EVantrel do raised := e.Status = VantrelBadArgument;
  end;
  Check(raised, 'BaseFromPointsReport refuses an empty list');
end;

var
  x, y, z, a, b, c: Double;
begin
  { Free Pascal and Delphi trap invalid operations by default; the library
    computes with not-a-number values where its inputs hold them. }
  SetExceptionMask([exInvalidOp, exDenormalized, exZeroDivide, exOverflow, exUnderflow, exPrecision]);
  VantrelSetMessageHandler(Collect, @reports);

  reports := 0;
  VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, x, y, z, a, b, c);
  Check((reports = 1) and (lastText = 'Vektor hat numerisch L'#$C3#$A4'nge 0 !!'),
    'the handler receives the report in UTF-8: ' + lastText);
  Check((x = 1) and (y = 2) and (z = 3), 'the reporting call writes its result');

  x := 100; y := 0; z := 0; a := 90; b := 0; c := 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, x, y, z, a, b, c);
  Check((Abs(x - 110) < 1e-9) and (Abs(a - 90) < 1e-9), 'ShiftInBase, mode 0, updates the variables in place');

  Replay(ParamStr(1));

  VantrelSetMessageHandler(nil, nil);
  RunOperations;
  RunHandEye;
  RunMoves;
  RunBaseReport;
  RunBestFitReport;
  WriteLn(passed, ' passed, ', failed, ' failed');
  if failed <> 0 then
    Halt(1);
end.
