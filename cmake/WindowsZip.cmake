# windows-zip: build-windows/heliopos-VERSION-win64.zip with the three programs and the
# README in a folder of the same name, ready to unpack anywhere.
set(HELIOPOS_ZIP_NAME heliopos-${PROJECT_VERSION}-win64)
set(HELIOPOS_ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${HELIOPOS_ZIP_NAME})
set(HELIOPOS_ZIP_FILES ${PROJECT_SOURCE_DIR}/README.md)
# The licence goes in beside the README once the project has one.
foreach(licence LICENSE LICENSE.txt LICENSE.md COPYING)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${licence})
    list(APPEND HELIOPOS_ZIP_FILES ${PROJECT_SOURCE_DIR}/${licence})
  endif()
endforeach()
add_custom_target(windows-zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HELIOPOS_ZIP_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:heliopos> $<TARGET_FILE:heliopos-cli> $<TARGET_FILE:heliopos-measure>
          ${HELIOPOS_ZIP_FILES} ${HELIOPOS_ZIP_STAGE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${HELIOPOS_ZIP_NAME}.zip --format=zip
          ${HELIOPOS_ZIP_NAME}
  COMMENT "Packing ${HELIOPOS_ZIP_NAME}.zip"
  VERBATIM)
add_dependencies(windows-zip heliopos heliopos-cli heliopos-measure)
