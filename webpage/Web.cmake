# The browser build's libraries and page. Included by CMakeLists.txt when the
# toolchain is emscripten (./web configures it with emcmake).
#
# QUIMBLY_WEB_PREFIX: where scripts/web-deps.sh installed SDL2, SDL2_ttf,
# SDL2_image, FreeType, Box2D and SQLite built to WebAssembly, and linked the
# header-only libraries (json, glm, fmt, spdlog, CLI11).
set(QUIMBLY_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
if(NOT QUIMBLY_WEB_PREFIX OR NOT EXISTS "${QUIMBLY_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "QUIMBLY_WEB_PREFIX must name the prefix scripts/web-deps.sh prints")
endif()

set(QUIMBLY_WEB_FLAGS -fexceptions)
add_compile_options(${QUIMBLY_WEB_FLAGS})
add_link_options(${QUIMBLY_WEB_FLAGS})

add_library(quimbly_web_libs INTERFACE)
target_include_directories(quimbly_web_libs SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/webpage/include" "${QUIMBLY_WEB_PREFIX}/include" "${QUIMBLY_WEB_PREFIX}/include/SDL2")
target_compile_options(quimbly_web_libs INTERFACE -Wno-deprecated-experimental-coroutine)
# Order matters for static libraries: each before what it needs.
foreach(lib SDL2_ttf SDL2_image freetype box2d sqlite3 SDL2)
  find_library(QUIMBLY_WEB_LIB_${lib} NAMES ${lib} lib${lib}.a PATHS "${QUIMBLY_WEB_PREFIX}/lib"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_link_libraries(quimbly_web_libs INTERFACE "${QUIMBLY_WEB_LIB_${lib}}")
endforeach()
# fmt and spdlog as headers only.
target_compile_definitions(quimbly_web_libs INTERFACE FMT_HEADER_ONLY=1)

# --- the platform layer: as on the desktop, with the browser's host in place
# of the desktop window's.
file(GLOB_RECURSE QUIMBLY_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER QUIMBLY_PLATFORM_SOURCES EXCLUDE REGEX ".*/src/platform/host/DesktopHost\\.cpp$")
list(FILTER QUIMBLY_PLATFORM_SOURCES EXCLUDE REGEX ".*/src/platform/render/PngFile\\.cpp$")
list(FILTER QUIMBLY_PLATFORM_SOURCES EXCLUDE REGEX ".*/src/platform/render/PngLibpng\\.cpp$")
list(FILTER QUIMBLY_PLATFORM_SOURCES EXCLUDE REGEX ".*/src/platform/audio/SoundDriverMessages\\.cpp$")
add_library(quimbly_platform STATIC ${QUIMBLY_PLATFORM_SOURCES})
target_include_directories(quimbly_platform PUBLIC src)
target_link_libraries(quimbly_platform PUBLIC quimbly_web_libs)
target_compile_definitions(quimbly_platform PRIVATE QUIMBLY_VERSION="${PROJECT_VERSION}")

# The page: game.js and game.wasm, the data package (the data folder and the
# interface's fonts, at the paths the game reads them from), and the files
# of webpage/ beside them. Our own index.html, never an emscripten-made one.
set(QUIMBLY_FONT_DIR "/usr/share/fonts/truetype/dejavu")
function(quimbly_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME game SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s MIN_WEBGL_VERSION=1"
    "SHELL:-s MAX_WEBGL_VERSION=2"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS','IDBFS','ENV']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_quimbly_frames','_quimbly_busy_ms','_quimbly_draw_ms','_quimbly_physics_steps','_quimbly_profile_int']"
    # SDL's audio for the browser calls these from its JavaScript (the names
    # start with a $, hence a file rather than the command line).
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/webpage/sdl-js-functions.json"
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/webpage/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${QUIMBLY_FONT_DIR}/DejaVuSans.ttf@${QUIMBLY_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${QUIMBLY_FONT_DIR}/DejaVuSans-Bold.ttf@${QUIMBLY_FONT_DIR}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/webpage/pre.js")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data_files})

  set(page_files index.html sw.js manifest.webmanifest shell.js shell.css)
  set(copied)
  foreach(f ${page_files})
    add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${f}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/webpage/${f}" "${CMAKE_BINARY_DIR}/${f}"
      DEPENDS "${CMAKE_SOURCE_DIR}/webpage/${f}")
    list(APPEND copied "${CMAKE_BINARY_DIR}/${f}")
  endforeach()
  add_custom_target(quimbly_web_files ALL DEPENDS ${copied})
endfunction()
