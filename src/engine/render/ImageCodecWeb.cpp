// The browser build's PNG reading and writing: the stb headers' implementation, once.
#ifdef __EMSCRIPTEN__

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#endif  // __EMSCRIPTEN__
