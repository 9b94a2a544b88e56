find_package(GTest REQUIRED)
include(GoogleTest)

# aq_test(name SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...])
# One executable per area; each discovered case gets a timeout.
function(aq_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 60)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock aq_testmain)
  aq_set_warnings(${name})
  set(props TIMEOUT ${A_TIMEOUT})
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  # The content folder and the dummy sound driver are set by the shared test main. Test discovery
  # splits a list-valued ENVIRONMENT into separate properties, so it carries one variable at most.
  set(env "")
  if(A_ENV)
    set(env ${A_ENV})
  endif()
  # The system GL driver keeps a few hundred bytes it never frees; under the sanitizer preset the
  # leak check would fail every window test for it (our own code is checked by all other tests).
  if("window" IN_LIST A_LABELS)
    set(env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(env)
    list(APPEND props ENVIRONMENT "${env}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
