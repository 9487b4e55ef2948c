#include <stdio.h>
#include <vantrel/vantrel.h>

/* Each report with its number, here in English. */
static void VANTREL_CALL Log(int code, const char* utf8Text, void* context) {
  (void)context;
  printf("report %d: %s\n", code, utf8Text);
}

int main(void) {
  const double tool[6] = {0, 0, 150, 0, 0, 0};
  const double flange[6] = {500, 100, 800, 90, 0, 180};
  double tcp[6], back[6], matrix[16];
  int status;

  VantrelSetReportHandler(Log, NULL);
  VantrelSetMessageLanguage("en");

  status = VantrelComposePoses(flange, tool, tcp); /* the tool tip: flange * tool */
  printf("%s: %.3f %.3f %.3f %.3f %.3f %.3f\n", VantrelStatusText(status), tcp[0], tcp[1], tcp[2], tcp[3], tcp[4],
         tcp[5]);
  VantrelInvertPose(tool, back);
  VantrelComposePoses(tcp, back, back); /* the flange again */
  printf("flange: %.3f %.3f %.3f\n", back[0], back[1], back[2]);
  VantrelPoseToMatrix(tool, matrix);
  printf("last column: %g %g %g %g\n", matrix[3], matrix[7], matrix[11], matrix[15]);

  {
    /* Three points on one line: an answer with a caveat that a report names. */
    const double origin[3] = {0, 0, 0}, onX[3] = {100, 0, 0}, inXY[3] = {200, 0, 0};
    double base[6];
    status = VantrelBaseFromPoints(origin, onX, inXY, base);
    printf("status %d (%s)\n", status, VantrelStatusText(status));
    status = VantrelBaseFromPoints(origin, NULL, inXY, base);
    printf("status %d (%s)\n", status, VantrelStatusText(status));
  }
  VantrelSetReportHandler(NULL, NULL);
  return 0;
}
