# The browser build (emscripten; scripts/build-web). Debian's libraries are host binaries, so what
# the client needs is given here instead of found by pkg-config: SDL2 built from Debian's source
# into KAMPUS_WEB_DEPS/prefix, Dear ImGui compiled from Debian's source, and the header-only
# libraries linked into KAMPUS_WEB_DEPS/include. Layers whose libraries have no WebAssembly build yet
# are left out (platform/CMakeLists.txt).
if(NOT KAMPUS_WEB_DEPS OR NOT KAMPUS_IMGUI_SOURCE)
  message(FATAL_ERROR "the browser build is configured by scripts/build-web (KAMPUS_WEB_DEPS, KAMPUS_IMGUI_SOURCE)")
endif()

set(KAMPUS_WEB ON)
# No pthreads: a page that is not cross-origin isolated has no SharedArrayBuffer.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${KAMPUS_WEB_DEPS}/include)

# Debian's libstb is a host library: the picture decoder is compiled from its header here.
file(WRITE ${CMAKE_BINARY_DIR}/stb_image_impl.c "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n")
add_library(kampus_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_image_impl.c)
target_include_directories(kampus_web_stb PUBLIC ${KAMPUS_WEB_DEPS}/include/stb)
target_compile_options(kampus_web_stb PRIVATE -w)

add_library(kampus_web_sdl2 INTERFACE)
target_include_directories(kampus_web_sdl2 INTERFACE ${KAMPUS_WEB_DEPS}/prefix/include/SDL2)
target_link_libraries(kampus_web_sdl2 INTERFACE ${KAMPUS_WEB_DEPS}/prefix/lib/libSDL2.a)

add_library(kampus_web_bullet INTERFACE)
target_include_directories(kampus_web_bullet INTERFACE ${KAMPUS_WEB_DEPS}/prefix/include/bullet)
target_link_libraries(kampus_web_bullet INTERFACE ${KAMPUS_WEB_DEPS}/prefix/lib/libBulletCollision.a
                      ${KAMPUS_WEB_DEPS}/prefix/lib/libLinearMath.a)

# Dear ImGui: the core files and the misc/cpp string helpers, as the desktop's libimgui has them.
add_library(kampus_web_imgui STATIC
  ${KAMPUS_IMGUI_SOURCE}/imgui.cpp ${KAMPUS_IMGUI_SOURCE}/imgui_draw.cpp
  ${KAMPUS_IMGUI_SOURCE}/imgui_tables.cpp ${KAMPUS_IMGUI_SOURCE}/imgui_widgets.cpp
  ${KAMPUS_IMGUI_SOURCE}/imgui_demo.cpp ${KAMPUS_IMGUI_SOURCE}/misc/cpp/imgui_stdlib.cpp)
target_include_directories(kampus_web_imgui PUBLIC ${KAMPUS_IMGUI_SOURCE} ${KAMPUS_IMGUI_SOURCE}/misc/cpp)
target_compile_options(kampus_web_imgui PRIVATE -w)
