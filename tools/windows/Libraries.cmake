# The libraries of the Windows build, from the prefix tools/windows/deps.sh built, under the
# names the Linux build gets from pkg-config. Never /usr/include here.
set(TAVOK_WINDOWS_PREFIX "" CACHE PATH "The prefix tools/windows/deps.sh printed")
if(NOT EXISTS "${TAVOK_WINDOWS_PREFIX}/.complete")
  message(FATAL_ERROR "TAVOK_WINDOWS_PREFIX must name the prefix built by tools/windows/deps.sh")
endif()
set(P ${TAVOK_WINDOWS_PREFIX})

function(tavok_windows_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;DEFINES" ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} SYSTEM INTERFACE ${P}/include ${arg_INCLUDE})
  target_link_directories(PkgConfig::${name} INTERFACE ${P}/lib)
  target_link_libraries(PkgConfig::${name} INTERFACE ${arg_LIBS})
  target_compile_definitions(PkgConfig::${name} INTERFACE ${arg_DEFINES})
endfunction()

# The game's own main() is the entry point, also of a windowed executable.
tavok_windows_library(SDL2 LIBS SDL2 DEFINES SDL_MAIN_HANDLED)
tavok_windows_library(EPOXY LIBS epoxy)
tavok_windows_library(FREETYPE INCLUDE ${P}/include/freetype2 LIBS freetype)
tavok_windows_library(MPG123 LIBS mpg123)
link_directories(${P}/lib)
include_directories(SYSTEM ${P}/include)
set(TAVOK_STB_INCLUDE ${P}/include/stb)
set(GTest_DIR ${P}/lib/cmake/GTest)

# Whatever the executables need at run time, gathered beside them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
