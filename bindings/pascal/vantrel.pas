{ Pascal declarations of the Vantrel library, for Free Pascal and Delphi on
  Windows (Vantrel.dll, 32 and 64 bits) and Linux (libvantrel.so): the five
  exported functions, named and ordered as in exports/vantrel.h. A pose is six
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

const
{$IFDEF MSWINDOWS}
  VantrelLibrary = 'Vantrel.dll';
{$ELSE}
  VantrelLibrary = 'vantrel';
{$ENDIF}

type
  { Receives one report: its German text in UTF-8, ended by a zero byte and
    valid only during the call, and the context given with the handler. }
  TVantrelMessageHandler = procedure(utf8Text: PAnsiChar; context: Pointer); stdcall;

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

implementation

end.
