# Why a system call failed, in the user's words: plain C++, so that the command-line reader links
# it also in a build without the windows and printing.
if(NOT TARGET numerello_motivi)
    add_library(numerello_motivi STATIC ${CMAKE_CURRENT_LIST_DIR}/motivi.h
        ${CMAKE_CURRENT_LIST_DIR}/motivi.cpp)
    target_include_directories(numerello_motivi PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    numerello_warnings(numerello_motivi)
endif()
