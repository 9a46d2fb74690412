# The entity look-up of the tokenizer, generated with gperf from entities.tsv.
find_program(GPERF_EXECUTABLE gperf REQUIRED)
set(ENTITY_TABLE_SOURCE ${CMAKE_BINARY_DIR}/generated/html/parser/HTMLEntityTable.cpp)
add_custom_command(
  OUTPUT ${ENTITY_TABLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/html/parser
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/generate_entity_table.py
          ${CMAKE_CURRENT_LIST_DIR}/entities.tsv ${GPERF_EXECUTABLE} ${ENTITY_TABLE_SOURCE}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/generate_entity_table.py ${CMAKE_CURRENT_LIST_DIR}/entities.tsv
  COMMENT "Generating the HTML entity table"
  VERBATIM)
target_sources(lumo_html PRIVATE ${ENTITY_TABLE_SOURCE})
