# The libraries of the browser build, under the same target names the desktop build finds on the system, so
# every module's CMakeLists reads the same on both platforms. Nothing is downloaded: Box2D and SQLite are the
# vendored sources of the Debian packages (third_party/, checked against third_party/SHA256SUMS);
# nlohmann/json and stb are the headers of the Debian packages on this machine; OpenGL ES (as WebGL 2) and
# OpenAL come with the toolchain.

set(MILL_THIRD_PARTY ${CMAKE_SOURCE_DIR}/third_party)

# A vendored file that differs from its recorded checksum stops the configure step.
file(STRINGS ${MILL_THIRD_PARTY}/SHA256SUMS mill_vendored_sums)
foreach(line ${mill_vendored_sums})
  string(REGEX MATCH "^([0-9a-f]+)  (.+)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "third_party/SHA256SUMS: unreadable line '${line}'")
  endif()
  set(expected ${CMAKE_MATCH_1})
  set(path ${MILL_THIRD_PARTY}/${CMAKE_MATCH_2})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "third_party/${CMAKE_MATCH_2}: missing (listed in third_party/SHA256SUMS)")
  endif()
  file(SHA256 ${path} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "third_party/${CMAKE_MATCH_2}: checksum differs from third_party/SHA256SUMS")
  endif()
endforeach()

# Debian's header-only packages, seen through a folder of their own so the system's other headers (glibc's)
# never reach the WebAssembly compiler.
set(MILL_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian package that provides it")
  endif()
  file(MAKE_DIRECTORY ${MILL_WEB_HEADERS})
  file(CREATE_LINK /usr/include/${dir} ${MILL_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${MILL_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# Third-party code is not ours to warn about.
file(GLOB_RECURSE MILL_BOX2D_SOURCES ${MILL_THIRD_PARTY}/box2d/src/*.cpp)
add_library(mill_box2d STATIC ${MILL_BOX2D_SOURCES})
target_include_directories(mill_box2d SYSTEM PUBLIC ${MILL_THIRD_PARTY}/box2d/include)
target_include_directories(mill_box2d PRIVATE ${MILL_THIRD_PARTY}/box2d/src)
target_compile_options(mill_box2d PRIVATE -w)
add_library(box2d::box2d ALIAS mill_box2d)

# One thread, no extensions to load, and the default journal (no shared memory for a write-ahead log).
add_library(mill_sqlite STATIC ${MILL_THIRD_PARTY}/sqlite/sqlite3.c)
target_include_directories(mill_sqlite SYSTEM PUBLIC ${MILL_THIRD_PARTY}/sqlite)
target_compile_definitions(mill_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL
                                               SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
# Saves are a few kilobytes: a lighter optimisation keeps its compile time short.
target_compile_options(mill_sqlite PRIVATE -w -O1)
add_library(SQLite::SQLite3 ALIAS mill_sqlite)

# FreeType with the modules the fonts need (cmake/freetype/mill_ftmodule.h) and without compressed fonts
# (mill_ftoption.h). Built only once something links it.
set(MILL_FREETYPE ${MILL_THIRD_PARTY}/freetype)
add_library(mill_freetype STATIC EXCLUDE_FROM_ALL
  ${MILL_FREETYPE}/src/base/ftsystem.c ${MILL_FREETYPE}/src/base/ftinit.c ${MILL_FREETYPE}/src/base/ftdebug.c
  ${MILL_FREETYPE}/src/base/ftbase.c ${MILL_FREETYPE}/src/base/ftbbox.c ${MILL_FREETYPE}/src/base/ftglyph.c
  ${MILL_FREETYPE}/src/base/ftbitmap.c ${MILL_FREETYPE}/src/base/ftmm.c
  ${MILL_FREETYPE}/src/truetype/truetype.c ${MILL_FREETYPE}/src/sfnt/sfnt.c ${MILL_FREETYPE}/src/smooth/smooth.c
  ${MILL_FREETYPE}/src/autofit/autofit.c ${MILL_FREETYPE}/src/psnames/psnames.c)
target_include_directories(mill_freetype SYSTEM PUBLIC ${MILL_FREETYPE}/include ${CMAKE_SOURCE_DIR}/cmake/freetype)
target_compile_definitions(mill_freetype PUBLIC "FT_CONFIG_MODULES_H=<mill_ftmodule.h>"
                                                "FT_CONFIG_OPTIONS_H=<mill_ftoption.h>"
                                         PRIVATE FT2_BUILD_LIBRARY)
target_compile_options(mill_freetype PRIVATE -w)
add_library(Freetype::Freetype ALIAS mill_freetype)

# The toolchain's WebGL 2 and OpenAL (Web Audio) libraries.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# Exceptions carry content and save-file errors to their reports, as on the desktop. Routines hand control
# from one coroutine to the next as a tail call, which WebAssembly has as a feature of its own (every current
# browser offers it).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)

# The WebAssembly compiler is clang 14, whose warnings differ from the desktop compiler's. Switched off here:
# typeid of a dereferenced component (its dynamic type is what is asked for), overloads that hide an Init of
# another signature (the desktop build does not check them either), the toolchain's own coroutine header
# (the only one it has), '$0' in the page's inline scripts, and the desktop compiler's warning names.
add_compile_options(-Wno-potentially-evaluated-expression -Wno-overloaded-virtual
                    -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension
                    -Wno-unknown-warning-option)
