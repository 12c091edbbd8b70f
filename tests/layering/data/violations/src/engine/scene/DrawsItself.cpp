// A node that clears the frame itself instead of asking the renderer.
#include <GLES2/gl2.h>

void drawsItself() { glClear(GL_COLOR_BUFFER_BIT); }
