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
# The engine is built without exceptions: its references to the throwing operator new and new[]
# go to the library's own, which never throw (jsengine-changes/allocation/engine_new.h), in a copy
# of its archive made here once per engine build.
set(LUMO_ENGINE_ARCHIVE "${CMAKE_BINARY_DIR}/engine/libv8_lumo.a")
if(NOT EXISTS "${LUMO_ENGINE_ARCHIVE}" OR "${LUMO_ENGINE_DIR}/lib/libv8_lumo.a" IS_NEWER_THAN "${LUMO_ENGINE_ARCHIVE}")
  find_program(LUMO_OBJCOPY NAMES objcopy REQUIRED)
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/engine")
  execute_process(COMMAND ${LUMO_OBJCOPY} --redefine-sym _Znwm=lumo_engine_new --redefine-sym _Znam=lumo_engine_new_array
                          "${LUMO_ENGINE_DIR}/lib/libv8_lumo.a" "${LUMO_ENGINE_ARCHIVE}.part"
                  RESULT_VARIABLE LUMO_OBJCOPY_RESULT)
  if(NOT LUMO_OBJCOPY_RESULT EQUAL 0)
    message(FATAL_ERROR "objcopy could not rename the engine's operator new")
  endif()
  file(RENAME "${LUMO_ENGINE_ARCHIVE}.part" "${LUMO_ENGINE_ARCHIVE}")
endif()
add_library(lumo_engine_new STATIC ${CMAKE_SOURCE_DIR}/jsengine-changes/allocation/engine_new.cpp)
target_include_directories(lumo_engine_new PUBLIC ${CMAKE_SOURCE_DIR})
add_library(lumo_v8 STATIC IMPORTED GLOBAL)
set_target_properties(lumo_v8 PROPERTIES
  IMPORTED_LOCATION "${LUMO_ENGINE_ARCHIVE}"
  INTERFACE_INCLUDE_DIRECTORIES "${LUMO_ENGINE_DIR}/include"
  INTERFACE_COMPILE_DEFINITIONS "${LUMO_ENGINE_DEFINES}"
  INTERFACE_LINK_LIBRARIES "lumo_engine_new;pthread;dl;z")
add_library(lumo::v8 ALIAS lumo_v8)
# The engine's headers trip warnings we do not own.
set_property(TARGET lumo_v8 APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${LUMO_ENGINE_DIR}/include")
