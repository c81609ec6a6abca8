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

# Objects 0..51 faces, 52 back, 53 pointer, 54 stock base, 55 body font,
# 56 heading font, 57 corner, 58 game-over picture, 59 title picture, 60 palette.
# dat takes one object type per run, so each run adds the next group.
set(faces)
foreach(n RANGE 0 51)
  if(n LESS 10)
    set(n 0${n})
  endif()
  list(APPEND faces ${WORK_DIR}/card_${n}.bmp)
endforeach()
set(group_1 BMP ${faces} ${WORK_DIR}/card_back.bmp ${WORK_DIR}/pointer.bmp ${WORK_DIR}/stock_base.bmp)
set(group_2 FONT ${WORK_DIR}/font_body.bmp ${WORK_DIR}/font_heading.bmp)
set(group_3 BMP ${WORK_DIR}/corner.bmp ${WORK_DIR}/game_over.bmp ${WORK_DIR}/title.bmp)
set(group_4 PAL ${WORK_DIR}/palette.bmp)

# -bpp 8 keeps the pictures' palette indices as they are; -n0 keeps the order
# of adding; -s2 strips names and properties (with them the grab dates); -c2
# compresses the whole file.
# dat writes the palette's padding bytes from memory it never set, which holds
# whatever malloc left there (pointers, different on every run). glibc's
# MALLOC_PERTURB_=255 makes every fresh allocation start as zeros, so the
# archive depends on nothing but its sources.
set(packing ${OUTPUT}.partial)
file(REMOVE ${packing})
foreach(group group_1 group_2 group_3 group_4)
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
