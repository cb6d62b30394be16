# The command-line reader: its own library in plain C++, needing only exercise generation and the
# worksheet request it fills, so that the tests and the fuzz target link it (also in a build
# without the windows). Its rooms: the table of commands and options, the tokenizer, the
# readers of the commands, the help texts, UTF-8 and the user's texts in messages, and the
# --pdf checks.
set(cartella ${CMAKE_CURRENT_LIST_DIR})
include(${cartella}/../printing/Motivi.cmake)
include(${cartella}/../printing/NomeTemporaneo.cmake)
add_library(numerello_rigacomando STATIC
    ${cartella}/rigacomando.h ${cartella}/rigacomando.cpp
    ${cartella}/tavola.h
    ${cartella}/opzioni.h ${cartella}/opzioni.cpp
    ${cartella}/lettori.h ${cartella}/lettori.cpp
    ${cartella}/aiuto.h ${cartella}/aiuto.cpp
    ${cartella}/utf8.h ${cartella}/utf8.cpp
    ${cartella}/controllopdf.h ${cartella}/controllopdf.cpp)
target_include_directories(numerello_rigacomando PUBLIC ${cartella})
target_link_libraries(numerello_rigacomando PUBLIC numerello_sheet
    PRIVATE numerello_motivi numerello_nometemporaneo)
target_compile_definitions(numerello_rigacomando PRIVATE
    "NUMERELLO_VERSIONE=\"${PROJECT_VERSION}\"")
numerello_warnings(numerello_rigacomando)
