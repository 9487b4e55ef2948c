/*
 * Loads the DLL at run time and calls two shifts through function pointers, one found by name and
 * one by ordinal.
 */
#include <stdio.h>
#include <windows.h>

/* GetProcAddress carries no type, so the calling convention and the parameter list here must match
   the export exactly. */
typedef void(__stdcall* ShiftFunction)(int mode,
    double sx, double sy, double sz, double sa, double sb, double sc, /* offset */
    double* x, double* y, double* z, double* a, double* b, double* c); /* pose, in and out */

int main(void) {
  HMODULE vantrel = LoadLibraryA("Vantrel.dll");
  if (vantrel == NULL) {
    printf("Vantrel.dll not found\n");
    return 1;
  }
  /* By name, or by ordinal with MAKEINTRESOURCEA(n). */
  ShiftFunction shiftInBase = (ShiftFunction)(void (*)(void))GetProcAddress(vantrel, "ShiftInBase");
  ShiftFunction shiftInTool = (ShiftFunction)(void (*)(void))GetProcAddress(vantrel, MAKEINTRESOURCEA(2));

  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  shiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  printf("in base: %.6f %.6f %.6f %.6f\n", x, y, z, a);
  /* Starts from the pose the first call left, (110, 0, 0) with A = 90, so tool X is base Y and Y
     becomes 10. */
  shiftInTool(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  printf("then in tool: %.6f %.6f %.6f %.6f\n", x, y, z, a);

  FreeLibrary(vantrel);
  return 0;
}
