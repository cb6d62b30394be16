# One way of registering a test: numerello_test(<area> <program> ...) builds
# tests/<area>/<program>.cpp (unless the program exists already) and registers it as the test
# <area>.<program>[.<SUFFIX>], labelled <area> (or LABEL). Qt tests (QT) run without a screen.
#   LIBRARIES  libraries the program links
#   SOURCES    more files of the program (helper headers)
#   ARGS       arguments of this run
#   ENVIRONMENT more NAME=VALUE settings of this run
#   PROPERTIES more test properties (TIMEOUT 300 ...)
function(numerello_test area program)
    cmake_parse_arguments(PARSE_ARGV 2 T "QT" "SUFFIX;LABEL"
        "LIBRARIES;SOURCES;ARGS;ENVIRONMENT;PROPERTIES")
    if(NOT TARGET ${program})
        add_executable(${program} ${program}.cpp ${T_SOURCES})
        target_link_libraries(${program} PRIVATE ${T_LIBRARIES})
        if(T_QT)
            target_link_libraries(${program} PRIVATE Qt6::Test)
        endif()
        numerello_warnings(${program})
    endif()
    set(name ${area}.${program})
    if(T_SUFFIX)
        set(name ${name}.${T_SUFFIX})
    endif()
    set(label ${area})
    if(T_LABEL)
        set(label ${T_LABEL})
    endif()
    set(environment ${T_ENVIRONMENT})
    if(T_QT)
        # Data and settings of the test's own, never the user's register or remembered choices.
        set(casa ${CMAKE_CURRENT_BINARY_DIR}/casa-${program})
        list(PREPEND environment "QT_QPA_PLATFORM=offscreen" "XDG_DATA_HOME=${casa}/dati"
            "XDG_CONFIG_HOME=${casa}/impostazioni")
    endif()
    add_test(NAME ${name} COMMAND ${program} ${T_ARGS})
    set_tests_properties(${name} PROPERTIES LABELS ${label} ${T_PROPERTIES})
    if(environment)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()
