# zandel_windows_resources(TARGET DESCRIPTION MANIFEST)
#
# Gives a Windows program its resources (windows_program.rc.in): the icon, the
# manifest MANIFEST (configured, so it may use the version) and the version,
# the project's, with DESCRIPTION as the file's description.
set(ZANDEL_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
set(ZANDEL_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)

function(zandel_windows_resources target description manifest)
  set(ZANDEL_RC_NAME ${target})
  set(ZANDEL_RC_DESCRIPTION ${description})
  set(ZANDEL_RC_ICON ${PROJECT_SOURCE_DIR}/packaging/icon/zandel.ico)
  set(ZANDEL_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${manifest} ${ZANDEL_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_program.rc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  # The resource compiler does not see the files the script names.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${ZANDEL_RC_MANIFEST};${ZANDEL_RC_ICON}")
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
