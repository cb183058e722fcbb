# qz_add_library(<deliverable> SOURCES ... [PUBLIC ...] [PRIVATE ...])
#
# Builds the deliverable as an OBJECT library (qz_<name>_objects, which unit tests may link to reach
# internal code) and a shared library qz_<name> with the alias qz::<name>. Symbols are hidden unless
# marked QZ_EXPORT. Headers are included by their path from the repository root.
function(qz_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(objects qz_${name}_objects)
  add_library(${objects} OBJECT ${ARG_SOURCES})
  set_target_properties(${objects} PROPERTIES
      POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden
      C_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${objects} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${objects} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} qz_library_warnings)

  add_library(qz_${name} SHARED $<TARGET_OBJECTS:${objects}>)
  target_include_directories(qz_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(qz_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  if(NOT QZ_SANITIZE)
    target_link_options(qz_${name} PRIVATE -Wl,--no-undefined)
  endif()
  add_library(qz::${name} ALIAS qz_${name})
endfunction()
