# The program's libraries, one per folder of src/, each linking only the
# folders below it. Included by the native build and by the page's build;
# FROSTOPIA_SOURCE is the top of the source tree.

function(frostopia_folder_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${FROSTOPIA_SOURCE}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/(main|web_main)\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# The machine: plain C++, no SDL, no libpng.
frostopia_folder_library(frostopia_platform platform)
target_include_directories(frostopia_platform PUBLIC ${FROSTOPIA_SOURCE}/src)
# The byte layouts of the files the programs read and write.
frostopia_folder_library(frostopia_formats formats frostopia_platform)
if(TARGET PkgConfig::PNG)
  # Indexed PNGs: screenshots and the tools' pictures.
  frostopia_folder_library(frostopia_png formats/png frostopia_formats PkgConfig::PNG)
endif()
# The game.
frostopia_folder_library(frostopia_assets assets frostopia_formats)
frostopia_folder_library(frostopia_level level frostopia_assets)
frostopia_folder_library(frostopia_game game frostopia_level)
frostopia_folder_library(frostopia_shell shell frostopia_game)
# The hosts: what every host shares, then one library each.
frostopia_folder_library(frostopia_host_common host/common frostopia_formats)
# The scaler's pixel loops are worth vectorising.
set_source_files_properties(${FROSTOPIA_SOURCE}/src/host/common/frame_scaler.cpp
  TARGET_DIRECTORY frostopia_host_common PROPERTIES COMPILE_OPTIONS -O3)
if(TARGET frostopia_png)
  frostopia_folder_library(frostopia_host_headless host/headless frostopia_host_common frostopia_png)
endif()
if(TARGET PkgConfig::SDL2)
  frostopia_folder_library(frostopia_host_sdl host/sdl frostopia_host_common frostopia_png
    PkgConfig::SDL2)
  if(TARGET PkgConfig::X11)
    target_link_libraries(frostopia_host_sdl PUBLIC PkgConfig::X11)
    target_compile_definitions(frostopia_host_sdl PRIVATE FROSTOPIA_WITH_X11=1)
    if(TARGET PkgConfig::XEXT)
      target_link_libraries(frostopia_host_sdl PUBLIC PkgConfig::XEXT)
      target_compile_definitions(frostopia_host_sdl PRIVATE FROSTOPIA_WITH_XSHM=1)
    endif()
  endif()
endif()
if(EMSCRIPTEN)
  frostopia_folder_library(frostopia_host_web host/web frostopia_host_common)
endif()
# The program as a function: the command line, the game directory, the run.
# Its entries (main.cpp, web_main.cpp) are the programs' own sources.
frostopia_folder_library(frostopia_app app frostopia_shell frostopia_host_common)
