# Warnings and defines shared by every target of the project.
add_library(calyx_warnings INTERFACE)
target_compile_options(calyx_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(calyx_warnings INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH QT_NO_URL_CAST_FROM_STRING)

if(CALYX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# One test executable per source file, registered with CTest.
# GUI tests run on the offscreen platform.
function(calyx_add_test source)
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE calyx_gui_test_support ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE calyx_core_test_main ${ARG_LIBS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(env "CALYX_PROGRAM_DIR=${CALYX_PROGRAM_DIR}" "CALYX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
