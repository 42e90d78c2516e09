# SPDX-License-Identifier: GPL-3.0-or-later
# Most of the compile time of the windows and of the tests goes into the same Qt and
# GoogleTest headers, parsed again for every file: they are parsed once per target here.
option(TARV_PCH "Precompile the Qt and GoogleTest headers the windows and tests include" ON)

# moc's file of a window test is empty (a test's classes are moc'ed in its own file), and
# loading the precompiled headers, some hundred megabytes, would cost it seconds.
function(tarv_moc_without_pch target)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# tarv_precompile(TARGET HEADER...) precompiles HEADERs for TARGET's own files.
function(tarv_precompile target)
  if(TARV_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# tarv_precompile_shared(TARGET GROUP HEADER...): the first target of GROUP precompiles
# HEADERs and the later ones use its precompiled headers, as the one-file window tests do;
# the targets of a group must be compiled with the same options.
function(tarv_precompile_shared target group)
  if(NOT TARV_PCH)
    return()
  endif()
  get_property(first GLOBAL PROPERTY TARV_PCH_${group})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY TARV_PCH_${group} ${target})
  endif()
  tarv_moc_without_pch(${target})
endfunction()
