# The command-line reader: its own library in plain C++, needing only exercise generation and the
# worksheet request it fills, so that the tests and the fuzz target link it (also in a build
# without the windows).
set(cartella ${CMAKE_CURRENT_LIST_DIR})
include(${cartella}/../printing/Motivi.cmake)
add_library(numerello_rigacomando STATIC ${cartella}/rigacomando.h ${cartella}/rigacomando.cpp)
target_include_directories(numerello_rigacomando PUBLIC ${cartella})
target_link_libraries(numerello_rigacomando PUBLIC numerello_sheet
    PRIVATE numerello_motivi)
target_compile_definitions(numerello_rigacomando PRIVATE
    "NUMERELLO_VERSIONE=\"${PROJECT_VERSION}\"")
numerello_warnings(numerello_rigacomando)
