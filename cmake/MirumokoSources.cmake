# The sources and warning flags of every layer, for both CMake projects: the desktop's (the top
# CMakeLists.txt) and the browser's (src/runtime/web, built by emcmake). Set MIRUMOKO_SRC to the
# src/ folder before including this file.

if(NOT MIRUMOKO_SRC)
  message(FATAL_ERROR "set MIRUMOKO_SRC to the src/ folder before including MirumokoSources.cmake")
endif()

# Warnings for our own sources; MIRUMOKO_WERROR makes them errors.
set(MIRUMOKO_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual)
if(MIRUMOKO_WERROR)
  list(APPEND MIRUMOKO_WARNING_FLAGS -Werror)
endif()

# The engine without a backend, and each backend on its own.
file(GLOB_RECURSE MIRUMOKO_ENGINE_SOURCES CONFIGURE_DEPENDS
     ${MIRUMOKO_SRC}/engine/core/*.cpp ${MIRUMOKO_SRC}/engine/director/*.cpp
     ${MIRUMOKO_SRC}/engine/nodes/*.cpp ${MIRUMOKO_SRC}/engine/actions/*.cpp
     ${MIRUMOKO_SRC}/engine/storage/*.cpp ${MIRUMOKO_SRC}/engine/audio/*.cpp
     ${MIRUMOKO_SRC}/engine/render/*.cpp)
file(GLOB MIRUMOKO_SDL_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/engine/backend/sdl/*.cpp)
file(GLOB_RECURSE MIRUMOKO_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/engine/backend/web/*.cpp)

# The bridge to the host activity; the JNI host only where the JNI headers are.
file(GLOB MIRUMOKO_PLATFORM_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/platform/*.cpp)
set(MIRUMOKO_PLATFORM_JNI_SOURCES ${MIRUMOKO_SRC}/platform/JniActivityHost.cpp)
list(REMOVE_ITEM MIRUMOKO_PLATFORM_SOURCES ${MIRUMOKO_PLATFORM_JNI_SOURCES})

file(GLOB_RECURSE MIRUMOKO_GAME_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/game/*.cpp)

# The runtimes: the one game session, and around it the desktop (its executable is main.cpp
# alone), the browser and the phone's entry points.
file(GLOB MIRUMOKO_SESSION_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/runtime/session/*.cpp)
file(GLOB MIRUMOKO_DESKTOP_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/runtime/desktop/*.cpp)
set(MIRUMOKO_DESKTOP_MAIN ${MIRUMOKO_SRC}/runtime/desktop/main.cpp)
list(REMOVE_ITEM MIRUMOKO_DESKTOP_SOURCES ${MIRUMOKO_DESKTOP_MAIN})
file(GLOB MIRUMOKO_WEB_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/runtime/web/*.cpp)
file(GLOB MIRUMOKO_PHONE_SOURCES CONFIGURE_DEPENDS ${MIRUMOKO_SRC}/runtime/phone/*.cpp)
