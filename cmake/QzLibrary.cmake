# qz_add_library(<deliverable> SOURCES ... [HEADERS <glob>...] [PUBLIC ...] [PRIVATE ...] [TEST_ONLY])
#
# Builds the deliverable as an OBJECT library (qz_<name>_objects, which unit tests may link to reach
# internal code) and a shared library qz_<name> with the alias qz::<name>. Symbols are hidden unless
# marked QZ_EXPORT. Headers are included by their path from the repository root.
#
# HEADERS are the public headers, globs relative to the calling folder. Unless TEST_ONLY is given,
# the library is installed (cmake/QzPackage.cmake) with those headers under include/qz/ at their
# path from the repository root, exported as qz::<name> with a pkg-config file qz-<name>.pc, and
# the header_check target compiles each of its headers alone.
include(GNUInstallDirs)

if(QZ_DEVELOPER)
  add_custom_target(header_check)
endif()

function(qz_add_library name)
  cmake_parse_arguments(ARG "TEST_ONLY" "" "SOURCES;HEADERS;PUBLIC;PRIVATE" ${ARGN})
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
  target_include_directories(qz_${name} PUBLIC
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/qz>)
  target_link_libraries(qz_${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  # The public headers are C++20: a program that links the library compiles as C++20, too.
  target_compile_features(qz_${name} PUBLIC cxx_std_20)
  if(NOT QZ_ANY_SANITIZER)
    target_link_options(qz_${name} PRIVATE -Wl,--no-undefined)
  endif()
  add_library(qz::${name} ALIAS qz_${name})
  if(ARG_TEST_ONLY)
    return()
  endif()

  # A 0.x release may change its interface with every minor version.
  if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  else()
    set(soversion ${PROJECT_VERSION_MAJOR})
  endif()
  # Installed libraries find each other beside themselves.
  set_target_properties(qz_${name} PROPERTIES
      VERSION ${PROJECT_VERSION}
      SOVERSION ${soversion}
      EXPORT_NAME ${name}
      INSTALL_RPATH "$ORIGIN")

  set(headers "")
  foreach(pattern IN LISTS ARG_HEADERS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    foreach(header IN LISTS found)
      cmake_path(NORMAL_PATH header)
      list(APPEND headers ${header})
    endforeach()
  endforeach()
  list(SORT headers)
  qz_install_library(${name} ${PROJECT_SOURCE_DIR} ${headers})

  if(QZ_DEVELOPER AND headers)
    set(checks "")
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
      set(check ${PROJECT_BINARY_DIR}/header_check/${path}.cpp)
      file(GENERATE OUTPUT ${check} CONTENT "#include \"${path}\"  // compiles on its own\n")
      list(APPEND checks ${check})
    endforeach()
    add_library(qz_${name}_header_check OBJECT EXCLUDE_FROM_ALL ${checks})
    target_link_libraries(qz_${name}_header_check PRIVATE qz_${name} qz_library_warnings)
    add_dependencies(header_check qz_${name}_header_check)
  endif()
endfunction()

# qz_install_program(<target>): installs the program into bin/, finding the suite's libraries in
# lib/ from there.
function(qz_install_program target)
  file(RELATIVE_PATH to_libdir /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_libdir}")
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endfunction()

# qz_install_library(<deliverable> <root> <header>...): installs qz_<deliverable> into the
# exported package, with each header under include/qz/ at its path below <root>, and writes its
# pkg-config file. The generated bindings call it again for their generated headers.
function(qz_install_library name root)
  if(NOT TARGET qz_${name})
    message(FATAL_ERROR "qz_install_library: no library qz_${name}")
  endif()
  get_property(installed GLOBAL PROPERTY QZ_INSTALLED_LIBRARIES)
  if(NOT qz_${name} IN_LIST installed)
    set_property(GLOBAL APPEND PROPERTY QZ_INSTALLED_LIBRARIES qz_${name})
    install(TARGETS qz_${name} EXPORT QZConnectionTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                    NAMELINK_COMPONENT development)
    qz_write_pkg_config(${name})
  endif()
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH path ${root} ${header})
    get_filename_component(folder ${path} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qz/${folder}
            COMPONENT development)
  endforeach()
endfunction()

# The pkg-config file of one library: its public dependencies of ours are its Requires. The prefix
# is found from the file's own place, so the installed tree may move.
function(qz_write_pkg_config name)
  get_target_property(links qz_${name} INTERFACE_LINK_LIBRARIES)
  set(requires "")
  foreach(link IN LISTS links)
    if(link MATCHES "^qz(::|_)(.+)$")
      list(APPEND requires qz-${CMAKE_MATCH_2})
    endif()
  endforeach()
  list(JOIN requires ", " requires)
  file(RELATIVE_PATH to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" to_prefix ${to_prefix})
  set(pc ${PROJECT_BINARY_DIR}/pkgconfig/qz-${name}.pc)
  file(WRITE ${pc}
      "prefix=\${pcfiledir}/${to_prefix}\n"
      "libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}\n"
      "includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/qz\n\n"
      "Name: qz-${name}\n"
      "Description: QZ Connection suite, library ${name}\n"
      "Version: ${PROJECT_VERSION}\n"
      "Requires: ${requires}\n"
      "Libs: -L\${libdir} -lqz_${name}\n"
      "Cflags: -std=c++20 -I\${includedir}\n")
  install(FILES ${pc} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
endfunction()
