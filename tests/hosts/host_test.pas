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
  WriteLn(passed, ' passed, ', failed, ' failed');
  if failed <> 0 then
    Halt(1);
end.
