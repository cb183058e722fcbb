# Google binding packages, generated at build time from definition files
# (bindings/google/<package>/api/).
#
# qz_add_google_package(<package> DEFINITIONS <file>... [INCLUDE_DIR <dir>] [TEST_ONLY])
#
# Generates one unit per definition (header, header of the service's class reference alone, source
# and the descriptor manifest the binding tests read) into ${PROJECT_BINARY_DIR}/generated/<dir>, where <dir> (default bindings/google/<package>)
# is also the folder the units' headers are included from, and builds the shared library
# qz_<package> over them, linking gapicore and cloudcore. The generator writes into a scratch
# folder; only files whose bytes changed are copied over, so regenerating an unchanged unit
# recompiles nothing. Unless TEST_ONLY, the library and its generated headers are installed. The folder of the manifests joins the global property QZ_GOOGLE_MANIFEST_DIRS
# and the library QZ_GOOGLE_PACKAGE_TARGETS.
function(qz_add_google_package package)
  cmake_parse_arguments(ARG "TEST_ONLY" "INCLUDE_DIR" "DEFINITIONS" ${ARGN})
  if(NOT ARG_INCLUDE_DIR)
    set(ARG_INCLUDE_DIR bindings/google/${package})
  endif()
  set(root ${PROJECT_BINARY_DIR}/generated)
  set(out ${root}/${ARG_INCLUDE_DIR})
  set(scratch ${PROJECT_BINARY_DIR}/generated-scratch/${package})
  set(outputs "")
  set(scratch_files "")
  set(sources "")
  set(headers "")
  foreach(definition IN LISTS ARG_DEFINITIONS)
    # The unit is named after the API, which the file gives near its top.
    file(READ ${definition} head LIMIT 1000)
    if(NOT head MATCHES "\"api\": *\"([A-Za-z0-9]+)\"")
      message(FATAL_ERROR "${definition} names no API")
    endif()
    set(unit QZ.Connection.Google${CMAKE_MATCH_1})
    foreach(file ${unit}.h ${unit}_class.h ${unit}.cpp ${unit}.tsv)
      list(APPEND outputs ${out}/${file})
      list(APPEND scratch_files ${scratch}/${file})
    endforeach()
    list(APPEND sources ${out}/${unit}.cpp)
    list(APPEND headers ${out}/${unit}.h ${out}/${unit}_class.h)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${QZ_PYTHON} -B ${QZ_BINDGEN} --out ${scratch} --source-root ${PROJECT_SOURCE_DIR}
            --include-dir ${ARG_INCLUDE_DIR} ${ARG_DEFINITIONS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${scratch_files} ${out}
    DEPENDS ${ARG_DEFINITIONS} ${QZ_BINDGEN_DEPENDS}
    COMMENT "Generating the ${package} binding units"
    VERBATIM)

  if(ARG_TEST_ONLY)
    set(test_only TEST_ONLY)
  endif()
  qz_add_library(${package} SOURCES ${sources} PUBLIC qz::gapicore qz::cloudcore ${test_only})
  # The units are most of a full build, and each parses the same runtime headers: compiling them
  # a few at a time saves a fifth of their compile time. Every unit keeps its names in its own
  # namespace, so the units can share a translation unit. (A precompiled header of the runtime
  # headers saved nothing measurable over this.)
  if(QZ_UNITY_BINDINGS)
    set_target_properties(qz_${package}_objects PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 5)
  endif()
  target_include_directories(qz_${package}_objects PUBLIC ${root})
  target_include_directories(qz_${package} PUBLIC $<BUILD_INTERFACE:${root}>)
  if(NOT ARG_TEST_ONLY)
    qz_install_library(${package} ${root} ${headers})
  endif()
  set_property(GLOBAL APPEND PROPERTY QZ_GOOGLE_MANIFEST_DIRS ${out})
  set_property(GLOBAL APPEND PROPERTY QZ_GOOGLE_PACKAGE_TARGETS qz::${package})
endfunction()
