# Most of the compile time of the windows and of the tests goes into the same Qt and
# GoogleTest headers, parsed again for every file: they are parsed once per target here.
option(TARV_PCH "Precompile the Qt and GoogleTest headers the windows and tests include" ON)

# tarv_precompile(TARGET HEADER...) precompiles HEADERs for TARGET's own files.
function(tarv_precompile target)
  if(TARV_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# tarv_precompile_like(TARGET FROM) lets TARGET use FROM's precompiled headers; both must be
# compiled with the same options, as the one-file window tests are.
function(tarv_precompile_like target from)
  if(TARV_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
