#include "GLErrorReport.h"

// Headless until the graphics system lands.
void ReportGLError() {}
