# Where a print job's temporary PDF is made and under which name: plain C++, shared by the
# printing part and the command-line reader, which checks a --pdf path against that name.
if(NOT TARGET numerello_nometemporaneo)
    add_library(numerello_nometemporaneo STATIC ${CMAKE_CURRENT_LIST_DIR}/nometemporaneo.h
        ${CMAKE_CURRENT_LIST_DIR}/nometemporaneo.cpp)
    target_include_directories(numerello_nometemporaneo PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    numerello_warnings(numerello_nometemporaneo)
endif()
