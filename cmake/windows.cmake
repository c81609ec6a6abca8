# The Windows build (cross-compiled with cmake/mingw-w64-x86_64.cmake): the
# library from scripts/windows-allegro, linked statically, and the package
# tolvane-<version>-windows.zip. data.dat is the native build's.
set(TOLVANE_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
  "Native build folder whose data.dat the Windows package ships")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/windows-allegro ${CMAKE_SOURCE_DIR}/scripts/windows-allegro.patch)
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
# One tolvane.exe that needs no DLL beside the system's, and no console window.
target_link_options(tolvane_allegro INTERFACE -static -static-libgcc -static-libstdc++)

function(tolvane_windows_package)
  target_link_options(tolvane PRIVATE -mwindows)
  set(name tolvane-${PROJECT_VERSION})
  set(stage ${CMAKE_BINARY_DIR}/package/${name})
  set(zip ${CMAKE_BINARY_DIR}/${name}-windows.zip)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows-readme.txt.in ${CMAKE_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
  # The licences of the game and of the typeface its fonts are drawn from, as
  # .txt files, which Windows opens with a double-click.
  file(GLOB licence_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE* ${CMAKE_SOURCE_DIR}/COPYING*)
  set(licences "")
  foreach(source ${licence_sources})
    get_filename_component(licence ${source} NAME)
    configure_file(${source} ${CMAKE_BINARY_DIR}/licences/${licence}.txt COPYONLY)
    list(APPEND licences ${CMAKE_BINARY_DIR}/licences/${licence}.txt)
  endforeach()
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tolvane> ${TOLVANE_NATIVE_BUILD}/data.dat
      ${CMAKE_BINARY_DIR}/README.txt ${licences} ${stage}
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package
      ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${name}
    DEPENDS tolvane ${TOLVANE_NATIVE_BUILD}/data.dat ${CMAKE_BINARY_DIR}/README.txt ${licences}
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
