#pragma once
// OpenGL 3.3 core entry points, linked directly from the system's GL dispatch library (the same
// library serves windowed and EGL off-screen contexts). Include only from .cpp files of the
// desktop backend.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
