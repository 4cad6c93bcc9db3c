# Runs the generator into a fresh directory and compares every module with
# the committed one byte for byte.
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${XMGEN} ${OUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xmgen failed: ${result}")
endif()
foreach(n RANGE 1 7)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/qzmus${n}.xm ${EXPECTED_DIR}/qzmus${n}.xm
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "qzmus${n}.xm differs from the committed module; rerun xmgen into music/modules")
  endif()
endforeach()
