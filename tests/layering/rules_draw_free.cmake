# rules_draw_free.cmake: fails when a file of rules/ reaches a drawing header,
# directly or through another header. Run by ctest with
#   -DCXX=compiler -DSOURCE_DIR=repository -DINCLUDES=dir;dir
# The compiler lists every header a file reaches (-M); ui/shapes.cpp, which
# draws, is listed first, so a listing that found nothing fails too.

set(DRAWING_HEADERS
  "/ui/[a-z_]+\\.h$"
  "/shell/catalogue\\.h$"
  "/shell/frame\\.h$"
  "/allegro\\.h$"
  "/allegro/(gfx|draw|text|font|datafile|palette|color|graphics|compiled|rle|fli|3d|3dmaths|gui|alcompat)\\.h$")

set(flags -std=c++17 -M)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()

# The drawing headers that file reaches, into out.
function(drawing_headers_of file out)
  execute_process(COMMAND ${CXX} ${flags} -x c++ ${file}
    OUTPUT_VARIABLE deps ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot list the headers of ${file}:\n${errors}")
  endif()
  string(REPLACE "\\\n" " " deps "${deps}")
  string(REGEX REPLACE "^[^:]*:" "" deps "${deps}")
  separate_arguments(deps UNIX_COMMAND "${deps}")
  set(found "")
  foreach(dep ${deps})
    foreach(pattern ${DRAWING_HEADERS})
      if(dep MATCHES "${pattern}")
        list(APPEND found ${dep})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

drawing_headers_of(${SOURCE_DIR}/ui/shapes.cpp control)
if(NOT control)
  message(FATAL_ERROR "the header listing found no drawing header in ui/shapes.cpp")
endif()

file(GLOB logic ${SOURCE_DIR}/rules/*.cpp ${SOURCE_DIR}/rules/*.h)
set(failed 0)
foreach(file ${logic})
  drawing_headers_of(${file} found)
  if(found)
    list(REMOVE_DUPLICATES found)
    string(REPLACE ";" "\n  " found "${found}")
    message(SEND_ERROR "${file} reaches drawing headers:\n  ${found}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "rules/ must not include drawing headers (see HACKING.md)")
endif()
list(LENGTH logic count)
message(STATUS "${count} files of rules/ reach no drawing header")
