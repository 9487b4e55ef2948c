import ctypes

lib = ctypes.CDLL("libvantrel.so.0")  # or ctypes.WinDLL("Vantrel.dll") on 32-bit Windows

double_p = ctypes.POINTER(ctypes.c_double)
lib.ShiftInBase.argtypes = [ctypes.c_int] + [ctypes.c_double] * 6 + [double_p] * 6
lib.ShiftInBase.restype = None

# WINFUNCTYPE instead of CFUNCTYPE on 32-bit Windows (stdcall).
Handler = ctypes.CFUNCTYPE(None, ctypes.c_char_p, ctypes.c_void_p)
lib.VantrelSetMessageHandler.argtypes = [Handler, ctypes.c_void_p]
lib.VantrelSetMessageHandler.restype = None

reports = []
handler = Handler(lambda text, context: reports.append(text.decode("utf-8")))  # keep it alive
lib.VantrelSetMessageHandler(handler, None)

pose = [ctypes.c_double(v) for v in (100, 0, 0, 90, 0, 0)]
lib.ShiftInBase(0, 10, 0, 0, 0, 0, 0, *[ctypes.byref(v) for v in pose])
print(" ".join(f"{v.value:.6f}" for v in pose))

lib.ShiftInBase(0, 10, 0, 0, float("nan"), 0, 0, *[ctypes.byref(v) for v in pose])
print(reports)
lib.VantrelSetMessageHandler(Handler(), None)  # a null handler: the default again
