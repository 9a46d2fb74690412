# lumo_module(NAME [LIBS ...] [EXCLUDE regex]): a static library of every .cpp below this folder.
function(lumo_module name)
  cmake_parse_arguments(M "" "EXCLUDE" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/htmlparser/src
                             ${CMAKE_SOURCE_DIR}/emulation ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${M_LIBS})
endfunction()

# lumo_link_if_target(TARGET ...): links each named target that exists.
function(lumo_link_if_target target)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      target_link_libraries(${target} PUBLIC ${lib})
    endif()
  endforeach()
endfunction()

# lumo_add_subfolders(): adds every folder below this one that has a CMakeLists.txt.
function(lumo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
