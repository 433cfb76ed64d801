# Run by CPack after it has installed the package's files into its staging
# folder and before it packs them (CPACK_PRE_BUILD_SCRIPTS): Debian wants the
# programs stripped as dh_strip strips them, the manual pages compressed, a
# copyright file and a changelog, compressed with gzip -9n so that the same
# sources give the same package, and lintian's overrides.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${root}/bin)
  message(FATAL_ERROR "DebianStaging: no staged programs under ${root}")
endif()
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

function(gzip_to in out)
  execute_process(COMMAND gzip -9n -c ${in} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "DebianStaging: gzip ${in} failed")
  endif()
endfunction()

# The programs lose what dh_strip takes off too: the compiler's notes.
find_program(strip_tool strip REQUIRED)
file(GLOB programs ${root}/bin/*)
foreach(program ${programs})
  execute_process(COMMAND ${strip_tool} --strip-unneeded --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "DebianStaging: strip ${program} failed")
  endif()
endforeach()

file(GLOB pages ${root}/share/man/man*/*.[1-9])
foreach(page ${pages})
  gzip_to(${page} ${page}.gz)
  file(REMOVE ${page})
endforeach()

file(MAKE_DIRECTORY ${doc})
file(COPY ${CPACK_LP_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${doc})
gzip_to(${CPACK_LP_SOURCE_DIR}/packaging/debian/changelog ${doc}/changelog.gz)

set(overrides ${root}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CPACK_LP_SOURCE_DIR}/packaging/debian/lintian-overrides ${overrides}/${CPACK_PACKAGE_NAME})
