# The one way to register a test of Quimbel:
#
#   quimbel_add_tests(<layer> NAMES <name>... [LINK <library>...] [WIDGETS] [SOURCES <file>...]
#                     [ARGS <argument>...] [RUN_WITH <launcher>...] [COMMAND <command>...]
#                     [TIMEOUT <seconds>])
#
# Each name gives the test <layer>_<name> (so `ctest -R '^tree_'` runs the tree's tests), run
# from the program tst_<name>, built from tst_<name>.cpp (or SOURCES) and linked to LINK and to
# the harness: Qt Test, or minitest where the Qt in use has no Qt Test. WIDGETS: the program
# drives real widgets, with Qt Test, on the offscreen platform, its settings in a folder of the
# build rather than the user's. A folder's data/ is its tests' QUIMBEL_TEST_DATA. RUN_WITH starts
# the program through a launcher; COMMAND runs a command instead, and no program is built. Under
# wine every test runs inside the fixture that keeps the wine server up.
function(quimbel_add_tests layer)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "TIMEOUT"
        "NAMES;LINK;SOURCES;ARGS;RUN_WITH;COMMAND")
    foreach(name ${arg_NAMES})
        set(test ${layer}_${name})
        if(arg_COMMAND)
            add_test(NAME ${test} COMMAND ${arg_COMMAND})
        else()
            set(program tst_${name})
            if(arg_SOURCES)
                qt_add_executable(${program} ${arg_SOURCES})
            else()
                qt_add_executable(${program} tst_${name}.cpp)
            endif()
            if(arg_WIDGETS)
                target_link_libraries(${program} PRIVATE ${arg_LINK} Qt6::Test)
            else()
                target_link_libraries(${program} PRIVATE ${arg_LINK} ${QUIMBEL_TEST_HARNESS})
            endif()
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/data)
                target_compile_definitions(${program} PRIVATE
                    QUIMBEL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
            endif()
            if(arg_RUN_WITH)
                add_test(NAME ${test} COMMAND ${arg_RUN_WITH} $<TARGET_FILE:${program}> ${arg_ARGS})
            else()
                add_test(NAME ${test} COMMAND ${program} ${arg_ARGS})
            endif()
        endif()
        if(arg_WIDGETS)
            set_tests_properties(${test} PROPERTIES ENVIRONMENT
                "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/settings")
        endif()
        if(arg_TIMEOUT)
            set_tests_properties(${test} PROPERTIES TIMEOUT ${arg_TIMEOUT})
        endif()
        if(QUIMBEL_TEST_FIXTURES)
            set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${QUIMBEL_TEST_FIXTURES})
        endif()
    endforeach()
endfunction()
