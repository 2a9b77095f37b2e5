# Build helpers shared by every module of the tree.

# VH_ONLY (a list of folders relative to the top, e.g. "platform/base;tests/platform/base") restricts the
# build to those folders and what lies on the way to them, so one module can be built while another
# is half-written. Empty: everything.
set(VH_ONLY "" CACHE STRING "Build only these folders (relative to the top of the tree)")

function(vh_folder_wanted folder result)
  if(NOT VH_ONLY)
    set(${result} TRUE PARENT_SCOPE)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${folder})
  foreach(only ${VH_ONLY})
    string(FIND "${only}/" "${rel}/" onTheWay)
    string(FIND "${rel}/" "${only}/" inside)
    if(onTheWay EQUAL 0 OR inside EQUAL 0)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# Adds the listed folders (relative to the current source dir) that hold a CMakeLists.txt.
function(vh_add_subdirectories)
  foreach(dir ${ARGN})
    vh_folder_wanted(${CMAKE_CURRENT_SOURCE_DIR}/${dir} wanted)
    if(wanted AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Adds every immediate sub-folder of the current source dir that holds a CMakeLists.txt.
function(vh_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    vh_folder_wanted(${child} wanted)
    if(wanted AND IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The test programs that run longest in the sanitizer builds, with about their seconds there (2 cores). A
# new build folder holds no times of earlier runs, so CTest would start them wherever they fall, and the
# last of them would run alone at the end while the other cores wait: started first, the short ones fill
# the other cores beside them. "/N" splits a program's tests over N processes (GoogleTest's shards, test i
# in process i mod N): the stress runs' three bearing-capacity plateaus, neighbours in their file and each
# minutes long under ThreadSanitizer, then run side by side on a machine with cores to spare.
set(VH_SLOW_TEST_PROGRAMS
  stress_run_tests=350/4 vh_string_ids_tests=140/2 seepage_solve_tests=110 vh_seepage_datafile_tests=60
  thermal_solve_tests=50 transport_solve_tests=35 vh_define_verify_tests=25 linalg_tests=25
  stress_workflow_tests=25)

# vh_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable registered with CTest. Tests run with
# the folder of test fixtures as VH_FIXTURES.
function(vh_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET vh_test_main)
    # Sets the headless and offscreen environment before any test runs (a list-valued ENVIRONMENT
    # property does not survive test discovery).
    add_library(vh_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
    # The runner makes a missing string fail the test, through the string table of platform/base.
    target_link_libraries(vh_test_main PUBLIC GTest::gtest vh_base)
  endif()
  # With VH_ONLY_UNSANITIZED_TESTS a test that holds no Qt runs in the ASan/UBSan build instead: compiling it
  # here as well would build the same object twice for one check. The target is still made, out of the
  # default build and unregistered, so that what the folder's CMakeLists.txt says of it afterwards stands.
  set(elsewhere FALSE)
  if(VH_ONLY_UNSANITIZED_TESTS AND NOT T_LIBS MATCHES "(^|[;:])(vh_qt|Qt6::)")
    set(elsewhere TRUE)
  endif()
  if(elsewhere)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
  else()
    add_executable(${name} ${T_SOURCES})
  endif()
  # The test code itself is compiled without optimisation: it runs briefly, its many assertion macros make
  # optimising it the slowest part of the build, and the code under test keeps the build's optimisation.
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
  # The sanitizer builds, which compile almost every test, parse the common test headers once
  # (tests/common_test_headers.h). Not the plain build: its compile commands serve the check that each
  # changed source includes what it uses, which a header forced into every source would hide. Not under a
  # compiler launcher either: ccache does not keep objects made with a precompiled header.
  if((VH_SANITIZE OR VH_TSAN) AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    if(NOT TARGET vh_common_test_headers)
      add_library(vh_common_test_headers OBJECT ${CMAKE_SOURCE_DIR}/tests/common_test_headers.cpp)
      target_compile_options(vh_common_test_headers PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0>)
      target_link_libraries(vh_common_test_headers PRIVATE GTest::gtest)
      target_precompile_headers(vh_common_test_headers PRIVATE ${CMAKE_SOURCE_DIR}/tests/common_test_headers.h)
    endif()
    target_precompile_headers(${name} REUSE_FROM vh_common_test_headers)
    # A precompiled header the compiler finds unfit is said, not silently parsed again.
    target_compile_options(${name} PRIVATE -Winvalid-pch)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} vh_test_main)
  target_compile_definitions(${name} PRIVATE VH_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # A test that hangs fails after two minutes instead of holding the whole run; the sanitizers make code
  # several times slower (ThreadSanitizer up to ten), so their builds allow six. The label is the
  # executable's name, so a run can pick whole test programs (ctest -L).
  if(elsewhere)
    return()
  endif()
  set(timeout 120)
  if(VH_SANITIZE OR VH_TSAN)
    set(timeout 360)
  endif()
  if(VH_SANITIZE OR VH_TSAN)
    # A sanitized process takes most of a second to start and to check for leaks at its end, longer than
    # most tests run: these builds run each executable's tests in one process (those marked "/N" in
    # VH_SLOW_TEST_PROGRAMS in N), which also shows a test that only passes on a fresh process. The plain build
    # keeps a process per test.
    set(cost 0)
    set(processes 1)
    foreach(slow ${VH_SLOW_TEST_PROGRAMS})
      if(slow MATCHES "^${name}=([0-9]+)(/([0-9]+))?$")
        set(cost ${CMAKE_MATCH_1})
        if(CMAKE_MATCH_3)
          set(processes ${CMAKE_MATCH_3})
        endif()
      endif()
    endforeach()
    # One shard of one is the whole program, as GoogleTest runs it without the variables.
    math(EXPR last "${processes} - 1")
    math(EXPR cost "${cost} / ${processes}")
    foreach(shard RANGE ${last})
      set(test ${name})
      if(processes GREATER 1)
        set(test ${name}_shard${shard})
      endif()
      add_test(NAME ${test} COMMAND ${name})
      set_tests_properties(${test} PROPERTIES TIMEOUT 1800 LABELS ${name} COST ${cost}
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${processes};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${timeout} LABELS ${name})
  endif()
endfunction()

# vh_resource_sets(<program> <result>): the shared resource sets that resources/<program>/ extends, as
# folders under resources/, most general first (one per line of its extends.txt; '#' comment lines).
function(vh_resource_sets program result)
  set(sets)
  # A glob, so that an extends.txt added later makes the build read the sets again.
  file(GLOB list CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/${program}/extends.txt)
  if(list)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} lines)
    foreach(line ${lines})
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^#")
        continue()
      endif()
      if(NOT line MATCHES "^[a-z0-9_]+(/[a-z0-9_]+)*$" OR NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${line})
        message(FATAL_ERROR "${list}: no resource set '${line}'")
      endif()
      list(APPEND sets ${line})
    endforeach()
  endif()
  set(${result} ${sets} PARENT_SCOPE)
endfunction()

# vh_add_string_table(<target> <program>): compiles resources/<program>/strings.txt, over the strings of
# the shared sets it extends, into the target as the table that <program>'s main makes active (symbol:
# g_<program>StringTable).
function(vh_add_string_table target program)
  # A program and its tests (a dozen targets for some) take the same table: it is generated and compiled
  # once, and each target takes the object.
  set(table vh_strings_${program})
  if(NOT TARGET ${table})
    vh_resource_sets(${program} sets)
    set(sources)
    foreach(set ${sets})
      if(EXISTS ${CMAKE_SOURCE_DIR}/resources/${set}/strings.txt)
        list(APPEND sources ${CMAKE_SOURCE_DIR}/resources/${set}/strings.txt)
      endif()
    endforeach()
    list(APPEND sources ${CMAKE_SOURCE_DIR}/resources/${program}/strings.txt)
    set(out ${CMAKE_BINARY_DIR}/generated/strings_${program}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND vh_strtab ${sources} ${out} ${program}
      DEPENDS vh_strtab ${sources}
      COMMENT "String table of ${program}")
    add_library(${table} OBJECT ${out})
    # Each table's entries are file-local under one name: a target with two tables compiles them apart.
    set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${table}>)
endfunction()

# vh_add_bench(<name> SOURCES ... LIBS ...): a Google Benchmark executable, when the library is present.
function(vh_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()

# Sources compiled on their own in a unity build (VH_UNITY): files whose file-local helpers share a name with
# those of another file of the same target (two dialogs' kMsgNotReal, two readers' Layout), the
# benchmark's counting operator new, which the compiler's new/delete pairing check misreads once it is
# inlined into the benchmarks of its batch, and what only the mesh products use of framework/ (the section
# rows and step-result readers in framework/core, the pole symbol and the element outlines and hatches of
# the drawings), which a program without a mesh (the slope programs) would otherwise link along with the
# rest of its batch. Paths from the top of the tree; a path that no longer exists is passed over. A new clash
# shows as a "redefinition of" error naming both files: rename the helper, or add the file here.
set(VH_UNITY_ALONE
  bench/slope_surfaces/allocation_count.cpp
  contourcore/contours/triangle_contours.cpp
  contourcore/edgelist/result_edge_list.cpp
  contourcore/open/result_open_sequence.cpp
  contourcore/regions/integration_outlines.cpp
  definecore/attributetools/element_tools.cpp
  definecore/attributetools/polyline_tools.cpp
  definecore/functiongraph/graph_editing.cpp
  definecore/meshtools/keyin_nodes_dialog.cpp
  definecore/meshtools/region_mesh_dialog.cpp
  definecore/meshtools/single_element_dialog.cpp
  definecore/opensave/import_command.cpp
  definecore/opensave/new_problem_dialog.cpp
  definecore/opensave/problem_files.cpp
  definecore/opensave/save_problem.cpp
  definecore/pagedialogs/scale_dialog.cpp
  framework/core/mesh_file_rows.cpp
  framework/core/mesh_section_rows.cpp
  framework/core/step_result_input.cpp
  framework/page/pole_symbol.cpp
  framework/view/element_outline.cpp
  linalg/sparse_symmetric_system.cpp
  platform/gdi/emf_reader.cpp
  platform/gdi/metafile_reader.cpp
  platform/gdi/wmf_writer.cpp
  platform/qt/menu_help.cpp
  seepage/define/conductivity_estimate_dialog.cpp
  seepage/define/convergence_dialog.cpp
  seepage/define/draw/seepage_extents.cpp
  seepage/define/function_editor_dialog.cpp
  seepage/define/function_editor_graph.cpp
  seepage/define/material_dialog.cpp
  seepage/define/picture_commands.cpp
  seepage/define/problem/q_boundary_reconcile.cpp
  seepage/solve/run/convergence_reader.cpp
  seepage/solve/run/seepage_face_review.cpp
  slope/solve/factor_methods.cpp
  slope/solve/finite_element_stress.cpp
  slope/solve/porepressure/stress_result_files.cpp
  solvecore/coupling_orders.cpp
  tests/contourcore/level_choice_test.cpp
  tests/linalg/skyline_solver_test.cpp
  tests/platform/gdi/emf_reader_test.cpp
  tests/programs/bravik2/qt_panel_test.cpp
  tests/programs/wendal1/wendal1_drawing_test.cpp
  tests/programs/wendal1/wendal1_file_menu_test.cpp
  tests/programs/wendal1/wendal1_sketch_test.cpp
  tests/programs/wendal2/qt_window_smoke_test.cpp
  tests/seepage/define/datafile/malformed_files_test.cpp
  tests/seepage/solve/shell/shared_routines_test.cpp
  tests/slope/solve/side_functions_test.cpp
  tests/slope/solve/slice_force_file_test.cpp
)

# Marks VH_UNITY_ALONE in the folder of each target that compiles the file (a target may take sources from
# the folders below its own), called once every folder has been added.
function(vh_apply_unity_exclusions)
  set(alone)
  foreach(rel ${VH_UNITY_ALONE})
    list(APPEND alone ${CMAKE_SOURCE_DIR}/${rel})
  endforeach()
  set(queue ${CMAKE_SOURCE_DIR})
  while(queue)
    list(POP_FRONT queue dir)
    get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND queue ${subs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(sources ${target} SOURCES)
      foreach(source ${sources})
        if(source MATCHES "^\\$<")
          continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        if(path IN_LIST alone)
          set_source_files_properties(${path} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
