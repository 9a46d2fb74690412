# The property value rules: css_value_rules.txt checked against css_names.txt and turned into
# generated/css/CSSValueRuleTable.h by make_css_value_rules.py.
set(css_value_rules_output ${CMAKE_BINARY_DIR}/generated/css/CSSValueRuleTable.h)
add_custom_command(
  OUTPUT ${css_value_rules_output}
  COMMAND ${LUMO_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/make_css_value_rules.py
          ${CMAKE_CURRENT_SOURCE_DIR}/css_names.txt ${CMAKE_CURRENT_SOURCE_DIR}/css_value_rules.txt
          ${css_value_rules_output}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/make_css_value_rules.py ${CMAKE_CURRENT_SOURCE_DIR}/css_names.txt
          ${CMAKE_CURRENT_SOURCE_DIR}/css_value_rules.txt
  COMMENT "Generating the CSS value rules"
  VERBATIM)
add_custom_target(lumo_css_value_rules DEPENDS ${css_value_rules_output})
add_dependencies(lumo_css lumo_css_value_rules)
