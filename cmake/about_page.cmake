# The bundled about page, with the program's version filled in, written into the calling folder's
# build folder: the window looks for it next to its executable, and so do the test programs.
function(velquist_configure_about_page)
  configure_file(${PROJECT_SOURCE_DIR}/ui/about.html ${CMAKE_CURRENT_BINARY_DIR}/about.html @ONLY)
endfunction()
