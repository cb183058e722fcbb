# The installed package QZConnection: every library installed by qz_add_library, exported as
# qz::<library>, with a config file that checks the components asked for and a version file.
#
#   find_package(QZConnection 0.1 CONFIG REQUIRED COMPONENTS gapis08 dropboxapi)
#   target_link_libraries(app PRIVATE qz::gapis08 qz::dropboxapi)
include(CMakePackageConfigHelpers)

set(qz_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/QZConnection)
install(EXPORT QZConnectionTargets NAMESPACE qz:: DESTINATION ${qz_package_dir}
        FILE QZConnectionTargets.cmake COMPONENT development)
# The config file names what the package holds when a component asked for is missing.
get_property(qz_package_libraries GLOBAL PROPERTY QZ_INSTALLED_LIBRARIES)
list(TRANSFORM qz_package_libraries REPLACE "^qz_" "")
list(SORT qz_package_libraries)
list(JOIN qz_package_libraries ", " QZ_PACKAGE_COMPONENTS)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QZConnectionConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QZConnectionConfig.cmake
                              INSTALL_DESTINATION ${qz_package_dir})
# A 0.x release may change its interface with every minor version.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(qz_compatibility SameMinorVersion)
else()
  set(qz_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QZConnectionConfigVersion.cmake
                                 COMPATIBILITY ${qz_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/QZConnectionConfig.cmake
              ${PROJECT_BINARY_DIR}/QZConnectionConfigVersion.cmake
        DESTINATION ${qz_package_dir} COMPONENT development)
