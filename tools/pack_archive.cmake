# pack_archive.cmake: runs the asset builder into WORK_DIR and packs its files
# into OUTPUT with dat, in catalogue order.
# Needs BUILDER, DAT, ASSET_DIR, FONT_DIR, WORK_DIR, OUTPUT, PASSWORD.
foreach(variable BUILDER DAT ASSET_DIR FONT_DIR WORK_DIR OUTPUT PASSWORD)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "pack_archive: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${BUILDER} ${ASSET_DIR} ${FONT_DIR} ${WORK_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pack_archive: build_assets failed (${status})")
endif()

# The objects in the catalogue's order. dat takes one object type per run,
# so each run adds the next objects of one kind.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/catalogue.cmake)
catalogue_read(${CMAKE_CURRENT_LIST_DIR}/../shell/catalogue.txt)
set(groups "")
set(kind_before "")
foreach(kind art IN ZIP_LISTS CATALOGUE_KINDS CATALOGUE_ART)
  if(NOT kind STREQUAL kind_before)
    list(LENGTH groups g)
    set(group_${g} ${kind})
    list(APPEND groups group_${g})
    set(kind_before ${kind})
  endif()
  list(APPEND group_${g} ${WORK_DIR}/${art})
endforeach()

# -bpp 8 keeps the pictures' palette indices as they are; -n0 keeps the order
# of adding; -s2 strips names and properties (with them the grab dates); -c2
# compresses the whole file.
# dat writes the palette's padding bytes from memory it never set, which holds
# whatever malloc left there (pointers, different on every run). glibc's
# MALLOC_PERTURB_=255 makes every fresh allocation start as zeros, so the
# archive depends on nothing but its sources.
set(packing ${OUTPUT}.partial)
file(REMOVE ${packing})
foreach(group ${groups})
  list(POP_FRONT ${group} type)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MALLOC_PERTURB_=255
      ${DAT} -bpp 8 -n0 -s2 -c2 -007 ${PASSWORD} -t ${type} -a ${packing} ${${group}}
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pack_archive: dat failed on the ${type} group:\n${log}")
  endif()
endforeach()
file(RENAME ${packing} ${OUTPUT})
