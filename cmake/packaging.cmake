# The installable packages, made by CPack from the install rules: on Linux a Debian package, on
# Windows a ZIP of velquist.exe, its about page and the licence, and for 64-bit Windows an NSIS
# installer (target velquist_setup). scripts/package builds them all. Every Windows program that
# ships is signed when a certificate is given (cmake/sign-windows-program).
set(velquist_maintainer "Velquist developers <dev@velquist.invalid>")

set(CPACK_PACKAGE_NAME velquist)
set(CPACK_PACKAGE_VENDOR "Velquist developers")
set(CPACK_PACKAGE_CONTACT ${velquist_maintainer})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the files under a folder whose contents include a text")
set(CPACK_PACKAGE_DESCRIPTION
    "Velquist is a small desktop tool that lists every file under a folder whose
bytes contain a piece of text. Choose a folder, type the text, pick a block
size and how many files are searched at once, optionally include subfolders,
and press Start: matching files are listed by their path relative to the
folder, with a running count, a Stop button and the elapsed time. A right-click
opens a result, opens it in the text editor, or shows its folder.")
set(CPACK_STRIP_FILES ON)
# The packages hold what the build made when it was asked for them: the program, not its tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME velquist-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
  set(sign_program ${PROJECT_SOURCE_DIR}/cmake/sign-windows-program)
  # After CPack has installed and stripped the files, before it packs them: a signature must be
  # the last change to a program.
  set(CPACK_VELQUIST_SIGN_PROGRAM ${sign_program})
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/sign_packed_programs.cmake)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    find_program(VELQUIST_MAKENSIS makensis)
    if(VELQUIST_MAKENSIS)
      set(setup_file ${PROJECT_BINARY_DIR}/velquist-${PROJECT_VERSION}-setup.exe)
      # The installer holds the program stripped, as the ZIP does.
      set(stripped_program ${PROJECT_BINARY_DIR}/packaging/velquist.exe)
      add_custom_command(
        OUTPUT ${setup_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
        COMMAND ${CMAKE_STRIP} -o ${stripped_program} $<TARGET_FILE:velquist>
        COMMAND ${sign_program} ${stripped_program}
        COMMAND ${VELQUIST_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
                -DPROGRAM=${stripped_program}
                -DABOUT_PAGE=${PROJECT_BINARY_DIR}/ui/win32/about.html
                -DICON=${PROJECT_SOURCE_DIR}/ui/icons/velquist.ico
                -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DSIGN=${sign_program}
                -DOUTFILE=${setup_file} ${PROJECT_SOURCE_DIR}/packaging/windows/velquist.nsi
        DEPENDS velquist ${PROJECT_BINARY_DIR}/ui/win32/about.html ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/packaging/windows/velquist.nsi ${sign_program}
        COMMENT "Making the installer ${setup_file}"
        VERBATIM)
      add_custom_target(velquist_setup DEPENDS ${setup_file})
    endif()
  endif()
else()
  include(GNUInstallDirs)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The window's captions are Chinese.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei")
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  # Every Debian package carries its copyright and a compressed changelog; a program, its manual.
  function(velquist_compressed_page template destination)
    get_filename_component(name ${template} NAME_WLE)
    set(page ${PROJECT_BINARY_DIR}/packaging/${name})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${template} ${page} @ONLY)
    execute_process(COMMAND gzip -9nc ${page} OUTPUT_FILE ${page}.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${page}.gz DESTINATION ${destination})
  endfunction()
  velquist_compressed_page(changelog.in ${CMAKE_INSTALL_DATADIR}/doc/velquist)
  velquist_compressed_page(velquist.1.in ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velquist)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velquist)
endif()

include(CPack)
