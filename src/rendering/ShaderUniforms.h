#pragma once

#include "Mat4.h"

// Uniform uploads as every draw makes them: the location is looked up by name
// just before each upload, and both calls are followed by the error report.
namespace ShaderUniforms {

int Locate(unsigned int program, const char* name);
void UploadMatrix(unsigned int program, const char* name, const Mat4& m);
void UploadFloat(unsigned int program, const char* name, float value);
void UploadInt(unsigned int program, const char* name, int value);
void UploadVec2(unsigned int program, const char* name, float x, float y);

}  // namespace ShaderUniforms
