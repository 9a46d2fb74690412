# The CSS grammar: bison builds the parser tables; a drift in the conflict count fails the build.
find_package(BISON 3.0 REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated/css)
bison_target(CSSGrammar ${CMAKE_CURRENT_LIST_DIR}/CSSGrammar.y ${CMAKE_BINARY_DIR}/generated/css/CSSGrammar.cpp
             DEFINES_FILE ${CMAKE_BINARY_DIR}/generated/css/CSSGrammar.h
             REPORT_FILE ${CMAKE_BINARY_DIR}/generated/css/CSSGrammar.output
             VERBOSE)
target_sources(lumo_css PRIVATE ${BISON_CSSGrammar_OUTPUTS})
