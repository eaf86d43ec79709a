#pragma once

// Reads the GL error code and, when it is not zero, writes "Error: <code>".
void ReportGLError();
