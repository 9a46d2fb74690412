# The property and value-keyword tables: css_names.txt checked and turned into id constants,
# id-to-name arrays and perfect hashes under generated/css by make_css_names.py (with gperf).
find_program(LUMO_PYTHON3 python3 REQUIRED)
find_program(LUMO_GPERF gperf REQUIRED)
set(css_names_dir ${CMAKE_BINARY_DIR}/generated/css)
set(css_names_outputs ${css_names_dir}/CSSNameIds.h ${css_names_dir}/CSSNameTables.h
    ${css_names_dir}/CSSPropertyHash.h ${css_names_dir}/CSSValueKeywordHash.h)
add_custom_command(
  OUTPUT ${css_names_outputs}
  COMMAND ${LUMO_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/make_css_names.py
          ${CMAKE_CURRENT_SOURCE_DIR}/css_names.txt ${css_names_dir} ${LUMO_GPERF}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_css_names.py ${CMAKE_CURRENT_SOURCE_DIR}/css_names.txt
  COMMENT "Generating the CSS name tables"
  VERBATIM)
add_custom_target(lumo_css_names DEPENDS ${css_names_outputs})
add_dependencies(lumo_css lumo_css_names)
