# Run by CPack before it packs a Windows ZIP: signs each program in the staged files.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_VELQUIST_SIGN_PROGRAM} ${program} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
