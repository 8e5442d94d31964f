/* FreeType's options as Debian builds them, without compressed (WOFF) fonts: the build has no zlib and the
 * fonts are plain TrueType files. */
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
