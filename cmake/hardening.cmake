# The Linux release build (the one the Debian package holds) gets Debian's hardening flags, those
# of dpkg-buildflags with hardening=+all, and the two that Ubuntu's compiler adds by itself:
# stack-clash and control-flow protection. A position-independent executable is the default of
# Debian's and Ubuntu's compilers, as dpkg-buildflags assumes; scripts/check-packages runs
# hardening-check on the installed program to see all of them.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(release "$<CONFIG:Release>")
add_compile_options("$<${release}:-fstack-protector-strong;-Wformat;-Werror=format-security>")
# glibc's checked string and memory functions where the compiler knows the buffers' sizes.
add_compile_definitions("$<${release}:_FORTIFY_SOURCE=2>")
add_link_options("$<${release}:LINKER:-z,relro,-z,now>")
# Only where the processor has them (control-flow protection is x86's).
check_cxx_compiler_flag(-fstack-clash-protection velquist_has_stack_clash_protection)
if(velquist_has_stack_clash_protection)
  add_compile_options("$<${release}:-fstack-clash-protection>")
endif()
check_cxx_compiler_flag(-fcf-protection velquist_has_cf_protection)
if(velquist_has_cf_protection)
  add_compile_options("$<${release}:-fcf-protection>")
  # The linker marks a program as protected only when every object it links is marked, and the C
  # library's start-up files of Debian 12 are not (its glibc is built without it), which would
  # leave the mark off although all of the program's own code has the protection. Their code
  # keeps calls and returns paired, as a shadow stack needs.
  check_linker_flag(CXX "LINKER:-z,ibt,-z,shstk" velquist_has_cf_protection_marks)
  if(velquist_has_cf_protection_marks)
    add_link_options("$<${release}:LINKER:-z,ibt,-z,shstk>")
  endif()
endif()
