program pascal_demo;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}

uses
  Math, vantrel;

procedure Log(utf8Text: PAnsiChar; context: Pointer); stdcall;
begin
  WriteLn('report: ', utf8Text);
end;

var
  x, y, z, a, b, c: Double;
begin
  { The library computes with not-a-number values where its inputs hold them. }
  SetExceptionMask([exInvalidOp, exDenormalized, exZeroDivide, exOverflow, exUnderflow, exPrecision]);
  VantrelSetMessageHandler(Log, nil);

  x := 100; y := 0; z := 0; a := 90; b := 0; c := 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, x, y, z, a, b, c);
  WriteLn('shifted: ', x:0:6, ' ', y:0:6, ' ', z:0:6, ' ', a:0:6);

  VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, x, y, z, a, b, c);
  WriteLn('origin of the base: ', x:0:1, ' ', y:0:1, ' ', z:0:1);

  VantrelSetMessageHandler(nil, nil);
end.
