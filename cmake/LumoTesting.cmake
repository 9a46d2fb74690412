# Test helpers shared by every folder under tests/.
include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

# lumo_benchmark: what every benchmark program links, Google Benchmark and a steady heap.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_library(lumo_benchmark INTERFACE)
  target_sources(lumo_benchmark INTERFACE ${CMAKE_SOURCE_DIR}/tests/support/steady_heap.cpp)
  target_link_libraries(lumo_benchmark INTERFACE benchmark::benchmark)
endif()

# lumo_add_test(NAME SOURCES ... LIBS ...): a GoogleTest program whose cases CTest lists one by one.
# In the fuzz tree the program is defined but built only on request, and not registered.
function(lumo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(LUMO_FUZZ)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  else()
    add_executable(${name} ${T_SOURCES})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock pthread)
  if(LUMO_FUZZ)
    return()
  endif()
  # The test programs' own code is not optimised: it only drives the optimised libraries, and
  # optimising the test macros costs half of the build's compile time.
  target_compile_options(${name} PRIVATE -O0)
  set(labels unit ${T_LABELS})
  gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# lumo_add_fuzzer(NAME SOURCES ... LIBS ... [SECONDS n]): a libFuzzer target with a short fixed run.
function(lumo_add_fuzzer name)
  if(NOT LUMO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 8)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # A NAME.dict beside the source is handed to libFuzzer as its dictionary.
  set(dictionary)
  list(GET F_SOURCES 0 first_source)
  get_filename_component(source_dir ${first_source} DIRECTORY)
  if(EXISTS ${source_dir}/${name}.dict)
    set(dictionary -dict=${source_dir}/${name}.dict)
  endif()
  # A NAME_seeds folder beside the source gives the run its first inputs; what the run finds goes
  # to a corpus folder in the build tree, never into the sources.
  set(corpus)
  if(EXISTS ${source_dir}/${name}_seeds)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus ${source_dir}/${name}_seeds)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  endif()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -print_final_stats=0 ${dictionary}
           ${corpus})
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
  set_property(GLOBAL APPEND PROPERTY LUMO_FUZZERS ${name})
endfunction()

# lumo_skip_nested_modules(LIST): drops from LIST the files of subfolders that have a
# CMakeLists.txt of their own (those folders are test modules of their own).
function(lumo_skip_nested_modules list)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(kept ${${list}})
  foreach(lists_file IN LISTS nested)
    get_filename_component(folder ${lists_file} DIRECTORY)
    list(FILTER kept EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

# lumo_module_tests(NAME LIBS ...): one test program of every *_test.cpp below this folder.
function(lumo_module_tests name)
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  lumo_skip_nested_modules(sources)
  if(sources)
    lumo_add_test(${name} SOURCES ${sources} LIBS ${T_LIBS} LABELS ${T_LABELS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  endif()
  file(GLOB_RECURSE fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  lumo_skip_nested_modules(fuzzers)
  foreach(f IN LISTS fuzzers)
    get_filename_component(fname ${f} NAME_WE)
    lumo_add_fuzzer(${fname} SOURCES ${f} LIBS ${T_LIBS})
  endforeach()
endfunction()

# lumo_output_case(TOOL NAME EXPECTED ARGS...): an end-to-end run of TOOL whose output must match
# the regular expression EXPECTED.
function(lumo_output_case tool name expected)
  if(TARGET ${tool})
    add_test(NAME ${tool}.${name} COMMAND ${tool} ${ARGN})
    set_tests_properties(${tool}.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}" LABELS e2e)
  endif()
endfunction()

# lumo_leave_out_benchmarks(DIR): the benchmark programs (targets that link lumo_benchmark) of DIR
# and its subfolders are built only on request.
function(lumo_leave_out_benchmarks dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs AND "lumo_benchmark" IN_LIST libs)
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    lumo_leave_out_benchmarks(${folder})
  endforeach()
endfunction()

# lumo_module_benchmarks(NAME LIBS ...): one Google Benchmark program of every *_bench.cpp in this
# folder, when Google Benchmark is installed; not run by CTest.
function(lumo_module_benchmarks name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  if(LUMO_FUZZ)
    return()
  endif()
  find_package(benchmark QUIET)
  file(GLOB benchmarks CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  if(benchmark_FOUND AND benchmarks)
    add_executable(${name} ${benchmarks})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${B_LIBS} lumo_benchmark benchmark::benchmark_main)
  endif()
endfunction()
