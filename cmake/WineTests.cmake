# Runs the Windows test programs under wine, in a wine prefix of the build tree (about
# 700 MB, made by the first run in about 14 s). One wine server lasts the whole test run:
# the fixture "wine" starts it before the tests and stops it after them.
find_program(WINE64 wine64 PATHS /usr/lib/wine REQUIRED)
find_program(WINESERVER64 wineserver64 PATHS /usr/lib/wine REQUIRED)

# No Mono or Gecko install prompts, no menu entries, no wine chatter in the test output.
set(WINE_ENVIRONMENT
    WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${WINE_ENVIRONMENT} ${WINE64})

foreach(action start stop)
    quimbel_add_tests(wine NAMES ${action}
        COMMAND ${CMAKE_COMMAND} -E env ${WINE_ENVIRONMENT}
            sh ${CMAKE_CURRENT_LIST_DIR}/wine-server.sh ${action} ${WINE64} ${WINESERVER64})
endforeach()
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
set(QUIMBEL_TEST_FIXTURES wine)
