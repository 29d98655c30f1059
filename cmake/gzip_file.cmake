# gzip_file(SOURCE OUTPUT): a build rule making OUTPUT, SOURCE compressed with
# gzip -9n (no name or time stamp inside, so every build gives the same bytes).
# A target that depends on OUTPUT makes it.
find_program(GZIP_PROGRAM gzip REQUIRED)
function(gzip_file source output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GZIP_PROGRAM} -9nf ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()
