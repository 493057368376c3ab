# Fails when the import table of PROGRAM names a function of FORBIDDEN (a list): calls Windows
# lacks on some system the program supports must be looked up at run time, or the program does not
# start there. Run as: cmake -DOBJDUMP=… -DPROGRAM=… -DFORBIDDEN=a;b -P check_imports.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
# Every Windows program imports from kernel32: without it, the table was not read at all.
if(failed OR NOT table MATCHES "DLL Name: KERNEL32.dll")
  message(FATAL_ERROR "The import table of ${PROGRAM} could not be read.")
endif()
foreach(function IN LISTS FORBIDDEN)
  if(table MATCHES "[ \t]${function}\n")
    message(FATAL_ERROR "${PROGRAM} imports ${function}.")
  endif()
endforeach()
message(STATUS "${PROGRAM} imports none of: ${FORBIDDEN}")
