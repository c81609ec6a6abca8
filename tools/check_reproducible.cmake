# check_reproducible.cmake: packs the archive twice from scratch and compares
# both results with each other and with the build's data.dat, byte for byte.
foreach(pass 1 2)
  set(WORK_DIR ${SCRATCH_DIR}/art_${pass})
  set(OUTPUT ${SCRATCH_DIR}/data_${pass}.dat)
  include(${PACK_SCRIPT})
endforeach()
foreach(other ${SCRATCH_DIR}/data_2.dat ${REFERENCE})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH_DIR}/data_1.dat ${other}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${SCRATCH_DIR}/data_1.dat and ${other} differ")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH_DIR})
message(STATUS "two fresh packings equal ${REFERENCE}")
