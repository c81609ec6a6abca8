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
endfunction()
