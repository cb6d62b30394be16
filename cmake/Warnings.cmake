# Warnings are set per target so that third-party code is never affected.
option(NUMERELLO_WERROR "Treat compiler warnings as errors" OFF)

function(numerello_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
    if(NUMERELLO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
