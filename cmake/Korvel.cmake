# Helpers shared by every library, test and benchmark folder.
# A library is a folder: every .cpp below it (detail/ and nested folders included) is a source,
# except the files named after EXCLUDE (paths relative to the folder), such as a program's entry
# that is built beside the library.

function(korvel_add_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One GoogleTest executable per library folder under tests/.
function(korvel_add_test_suite name)
  cmake_parse_arguments(ARG "CUSTOM_MAIN" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} korvel_test_support GTest::gmock)
  if(NOT ARG_CUSTOM_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  # The tests read the program's string files and other resources from <build>/resources: a suite
  # built on its own (ninja test_xml) has them copied first, or every localized text reads empty.
  add_dependencies(${name} korvel_resources)
  target_compile_definitions(${name} PRIVATE
    KORVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The launcher (KORVEL_TEST_LAUNCHER, tests/CMakeLists.txt) comes before every discovered test's
  # command: a target's emulator is the prefix gtest_discover_tests puts there.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${KORVEL_TEST_LAUNCHER}")
  # Value-parameterized cases are named by their index: a value printed into the name would be
  # raw bytes (and pointers) for a parameter without a printer, different from run to run.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
