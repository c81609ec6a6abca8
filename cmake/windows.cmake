# The Windows build (cross-compiled with cmake/mingw-w64-x86_64.cmake): the
# library from scripts/windows-allegro, linked statically, and the package
# tolvane-<version>-windows.zip. data.dat is the native build's.
set(TOLVANE_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
  "Native build folder whose data.dat the Windows package ships")

# The library's patches, one per change (a patch added or removed, too).
file(GLOB TOLVANE_ALLEGRO_PATCHES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/windows-allegro-patches/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/windows-allegro ${TOLVANE_ALLEGRO_PATCHES})
execute_process(
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows-allegro ${CMAKE_BINARY_DIR}/allegro
  OUTPUT_VARIABLE TOLVANE_WINDOWS_ALLEGRO
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE allegro_result)
if(NOT allegro_result EQUAL 0 OR NOT EXISTS ${TOLVANE_WINDOWS_ALLEGRO}/lib/liballeg.a)
  message(FATAL_ERROR "scripts/windows-allegro failed (${allegro_result})")
endif()
message(STATUS "Allegro for Windows: ${TOLVANE_WINDOWS_ALLEGRO}")

add_library(tolvane_allegro INTERFACE)
target_include_directories(tolvane_allegro SYSTEM INTERFACE ${TOLVANE_WINDOWS_ALLEGRO}/include)
target_compile_definitions(tolvane_allegro INTERFACE ALLEGRO_STATICLINK)
target_link_libraries(tolvane_allegro INTERFACE
  ${TOLVANE_WINDOWS_ALLEGRO}/lib/liballeg.a
  gdi32 winmm ole32 dxguid dinput ddraw dsound kernel32 user32 comdlg32)
# One tolvane.exe that needs no DLL beside the system's, and no console
# window; stripped, and with no link time in it, so that two builds of the
# same sources give the same bytes.
target_link_options(tolvane_allegro INTERFACE -static -static-libgcc -static-libstdc++ -s
  LINKER:--no-insert-timestamp)

# The zip's member times: SOURCE_DATE_EPOCH, else the last commit's date,
# else 1980-01-01, the first time a zip can hold. Kept in a file that changes
# only with the value, which the zip depends on.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_result)
  if(NOT git_result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    set(epoch 315532800)
  endif()
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/source_date_epoch CONTENT "${epoch}\n")
set(TOLVANE_SOURCE_DATE_EPOCH ${epoch})

# The program's resources (desktop/windows-resources.rc.in): the icon the
# native build draws, the version of this project and the manifest.
enable_language(RC)
function(tolvane_windows_resources target)
  set(TOLVANE_ICO ${TOLVANE_NATIVE_BUILD}/icons/tolvane.ico)
  set(TOLVANE_MANIFEST ${CMAKE_BINARY_DIR}/tolvane.manifest)
  set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
    ${PROJECT_VERSION_TWEAK} 0 0 0)
  list(SUBLIST numbers 0 4 numbers)
  list(JOIN numbers "," TOLVANE_VERSION_COMMAS)
  list(JOIN numbers "." TOLVANE_VERSION_DOTS)
  file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE TOLVANE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  string(REPLACE "\"" "\"\"" TOLVANE_COPYRIGHT "${TOLVANE_COPYRIGHT}")
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows.manifest.in ${TOLVANE_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows-resources.rc.in
    ${CMAKE_BINARY_DIR}/tolvane.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/tolvane.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/tolvane.rc PROPERTIES
    OBJECT_DEPENDS "${TOLVANE_ICO};${TOLVANE_MANIFEST}")
endfunction()

function(tolvane_windows_package)
  target_link_options(tolvane PRIVATE -mwindows)
  tolvane_windows_resources(tolvane)
  set(name tolvane-${PROJECT_VERSION})
  set(stage ${CMAKE_BINARY_DIR}/package/${name})
  set(zip ${CMAKE_BINARY_DIR}/${name}-windows.zip)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows-readme.txt.in ${CMAKE_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
  # The licences of the game and of the typeface its fonts are drawn from, as
  # .txt files, which Windows opens with a double-click; with CR LF line ends,
  # without which Notepad before Windows 10 shows each as one long line.
  file(GLOB licence_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE* ${CMAKE_SOURCE_DIR}/COPYING*)
  set(licences "")
  foreach(source ${licence_sources})
    get_filename_component(licence ${source} NAME)
    # The library's patches, one per change (a patch added or removed, too).
file(GLOB TOLVANE_ALLEGRO_PATCHES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/windows-allegro-patches/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    # Written through configure_file, which leaves an unchanged file alone.
    file(WRITE ${CMAKE_BINARY_DIR}/licences/${licence}.new "${text}")
    configure_file(${CMAKE_BINARY_DIR}/licences/${licence}.new
      ${CMAKE_BINARY_DIR}/licences/${licence}.txt COPYONLY)
    list(APPEND licences ${CMAKE_BINARY_DIR}/licences/${licence}.txt)
  endforeach()
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tolvane> ${TOLVANE_NATIVE_BUILD}/data.dat
      ${CMAKE_BINARY_DIR}/README.txt ${licences} ${stage}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows-zip ${CMAKE_BINARY_DIR}/package ${name} ${zip}
      ${TOLVANE_SOURCE_DATE_EPOCH}
    DEPENDS tolvane ${TOLVANE_NATIVE_BUILD}/data.dat ${CMAKE_BINARY_DIR}/README.txt ${licences}
      ${CMAKE_SOURCE_DIR}/scripts/windows-zip ${CMAKE_BINARY_DIR}/source_date_epoch
    COMMENT "Packing ${name}-windows.zip"
    VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS ${zip})

  # For the Wine tests, not packed: the game with every block of memory it,
  # the library and the C++ runtime allocate above 4 GB.
  add_executable(tolvane_high_memory ${CMAKE_SOURCE_DIR}/shell/main.cpp
    ${CMAKE_SOURCE_DIR}/tests/windows/high_memory.c)
  target_link_libraries(tolvane_high_memory PRIVATE tolvane_core tolvane_alloc)
  target_link_options(tolvane_high_memory PRIVATE -mwindows
    LINKER:--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=free)
endfunction()

# The Wine tests' helper that reads the text of an open message box.
add_executable(message_box_text ${CMAKE_SOURCE_DIR}/tests/windows/message_box_text.c)
target_link_options(message_box_text PRIVATE -static)

# The platform files that need no window, under GoogleTest built from the
# sources Debian ships (libgtest-dev), as a project of its own: GoogleTest
# needs std::mutex, which only mingw-w64's posix thread model has, and the
# game is built with the default one. The native build runs it under Wine.
include(ExternalProject)
ExternalProject_Add(windows_platform_test
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/windows/platform
  BINARY_DIR ${CMAKE_BINARY_DIR}/platform_test
  CMAKE_ARGS -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64
    -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
    -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SOURCE=${CMAKE_SOURCE_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# The Wine tests' helper that swaps data.dat while the game starts.
add_executable(replace_file ${CMAKE_SOURCE_DIR}/tests/windows/replace_file.c)
target_link_options(replace_file PRIVATE -static)

# The Wine tests' helper that closes the game's window as a taskbar does.
add_executable(close_window ${CMAKE_SOURCE_DIR}/tests/windows/close_window.c)
target_link_options(close_window PRIVATE -static)

# make bench's floor under Wine (bench/run.py): the library's window, input
# and the game's frame clock, with nothing drawn.
add_executable(idle_floor ${CMAKE_SOURCE_DIR}/tests/windows/idle_floor.cpp
  ${CMAKE_SOURCE_DIR}/platform/pacing.cpp ${CMAKE_SOURCE_DIR}/platform/win/clock.cpp)
target_include_directories(idle_floor PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(idle_floor PRIVATE tolvane_allegro)
target_link_options(idle_floor PRIVATE -mwindows)

# The game's present alone under Wine, as bench/present_floor is on Linux: the
# pointer's look and the present each frame, nothing drawn.
add_executable(present_floor ${CMAKE_SOURCE_DIR}/bench/present_floor.cpp)
target_link_libraries(present_floor PRIVATE tolvane_core)
target_link_options(present_floor PRIVATE -mwindows)
