# Run by cpack on the files staged for the Debian package, after stripping: the program loses the
# .comment section (the compilers' names and versions) and the .note sections dh_strip also
# removes, which lintian --pedantic asks for.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
foreach(program ${staged}/games/qorv2000 ${staged}/bin/qorv2000)
  if(EXISTS ${program} AND CPACK_QORV_OBJCOPY)
    execute_process(COMMAND ${CPACK_QORV_OBJCOPY} --remove-section=.comment --remove-section=.note ${program}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "objcopy could not remove the .comment section of ${program}")
    endif()
  endif()
endforeach()
