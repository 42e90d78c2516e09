# SPDX-License-Identifier: GPL-3.0-or-later
# tarv_compile_chm(TARGET OUTPUT PROJECT SOURCES...) compiles a help project with
# chmcmd into OUTPUT, whose file name must be the project's "Compiled file". The sources are staged into a folder of their own first, so the
# compiler sees only the files listed and never writes into the source tree.
find_program(CHMCMD_EXECUTABLE chmcmd REQUIRED)

function(tarv_compile_chm target output project)
  get_filename_component(output_name ${output} NAME)
  get_filename_component(project_name ${project} NAME)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target}_stage)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy ${project} ${ARGN} ${stage}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CHMCMD_EXECUTABLE} --no-html-scan ${project_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${stage}/${output_name} ${output}
    DEPENDS ${project} ${ARGN}
    COMMENT "Compiling help file ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
