# Finds the patched engine built by jsengine-changes/build-engine.sh and makes lumo::v8.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/jsengine-changes/build-engine.sh --entry
                OUTPUT_VARIABLE LUMO_ENGINE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
# A changed patch series names another entry: configure again when one changes.
file(GLOB LUMO_ENGINE_PATCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/jsengine-changes/patches/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${LUMO_ENGINE_PATCHES} ${CMAKE_SOURCE_DIR}/jsengine-changes/build-engine.sh)
if(NOT EXISTS "${LUMO_ENGINE_DIR}/READY")
  message(FATAL_ERROR "The JavaScript engine is not built (${LUMO_ENGINE_DIR} is missing): run ./lumo setup")
endif()
file(STRINGS "${LUMO_ENGINE_DIR}/defines.txt" LUMO_ENGINE_DEFINES)
add_library(lumo_v8 STATIC IMPORTED GLOBAL)
set_target_properties(lumo_v8 PROPERTIES
  IMPORTED_LOCATION "${LUMO_ENGINE_DIR}/lib/libv8_lumo.a"
  INTERFACE_INCLUDE_DIRECTORIES "${LUMO_ENGINE_DIR}/include"
  INTERFACE_COMPILE_DEFINITIONS "${LUMO_ENGINE_DEFINES}"
  INTERFACE_LINK_LIBRARIES "pthread;dl;z")
add_library(lumo::v8 ALIAS lumo_v8)
# The engine's headers trip warnings we do not own.
set_property(TARGET lumo_v8 APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${LUMO_ENGINE_DIR}/include")
