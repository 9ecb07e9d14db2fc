# The Windows build's image libraries, cross-built by this build from Debian 12's own
# source packages (never committed): CFITSIO 4.2.0 for FITS and OpenJPEG 2.5.0 for
# JPEG 2000, both static; zlib (for .fits.gz) is Debian's libz-mingw-w64-dev.
#
# The sources are fetched once into <build>/debian-sources by fetch-debian-source.sh at
# configure time (apt-get source, the archive's signatures checked); each library is then
# configured and built as an ExternalProject with this build's own toolchain file, and is
# used through the imported targets heliopos::cfitsio and heliopos::openjp2.
include(ExternalProject)

set(HELIOPOS_DEBIAN_SOURCES ${CMAKE_BINARY_DIR}/debian-sources)
set(HELIOPOS_THIRD_PARTY ${CMAKE_BINARY_DIR}/third-party)
# The imported targets name these folders before the libraries are built into them.
file(MAKE_DIRECTORY ${HELIOPOS_THIRD_PARTY}/include ${HELIOPOS_THIRD_PARTY}/include/openjpeg-2.5)

find_library(HELIOPOS_MINGW_ZLIB NAMES libz.a REQUIRED)
find_path(HELIOPOS_MINGW_ZLIB_INCLUDE zlib.h REQUIRED)

function(heliopos_debian_source package version upstream)
  if(NOT EXISTS ${HELIOPOS_DEBIAN_SOURCES}/${upstream})
    message(STATUS "Fetching the Debian source package ${package} ${version}")
    execute_process(
      COMMAND ${PROJECT_SOURCE_DIR}/cmake/fetch-debian-source.sh ${HELIOPOS_DEBIAN_SOURCES} ${package} ${version}
              ${upstream}
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "The Debian source package ${package} ${version} could not be fetched")
    endif()
  endif()
endfunction()

# Both built with the compilers of this build, Release, static, nothing beyond the library.
set(HELIOPOS_THIRD_PARTY_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=${HELIOPOS_THIRD_PARTY}
  -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
  -DBUILD_SHARED_LIBS=OFF)

heliopos_debian_source(cfitsio 4.2.0-3 cfitsio-4.2.0)
ExternalProject_Add(cfitsio_source
  SOURCE_DIR ${HELIOPOS_DEBIAN_SOURCES}/cfitsio-4.2.0
  BINARY_DIR ${HELIOPOS_THIRD_PARTY}/build/cfitsio
  CMAKE_ARGS ${HELIOPOS_THIRD_PARTY_ARGS}
             -DUSE_CURL=OFF -DUSE_PTHREADS=OFF -DTESTS=OFF -DUTILS=OFF
             -DZLIB_LIBRARY=${HELIOPOS_MINGW_ZLIB} -DZLIB_INCLUDE_DIR=${HELIOPOS_MINGW_ZLIB_INCLUDE}
  BUILD_BYPRODUCTS ${HELIOPOS_THIRD_PARTY}/lib/libcfitsio.a
  EXCLUDE_FROM_ALL TRUE)
add_library(heliopos::cfitsio STATIC IMPORTED GLOBAL)
set_target_properties(heliopos::cfitsio PROPERTIES
  IMPORTED_LOCATION ${HELIOPOS_THIRD_PARTY}/lib/libcfitsio.a
  INTERFACE_INCLUDE_DIRECTORIES ${HELIOPOS_THIRD_PARTY}/include
  INTERFACE_LINK_LIBRARIES ${HELIOPOS_MINGW_ZLIB})
add_dependencies(heliopos::cfitsio cfitsio_source)

heliopos_debian_source(openjpeg2 2.5.0-2+deb12u3 openjpeg-2.5.0)
ExternalProject_Add(openjpeg_source
  SOURCE_DIR ${HELIOPOS_DEBIAN_SOURCES}/openjpeg-2.5.0
  BINARY_DIR ${HELIOPOS_THIRD_PARTY}/build/openjpeg
  CMAKE_ARGS ${HELIOPOS_THIRD_PARTY_ARGS}
             -DBUILD_STATIC_LIBS=ON -DBUILD_CODEC=OFF -DBUILD_TESTING=OFF -DBUILD_DOC=OFF
             -DBUILD_PKGCONFIG_FILES=OFF
  BUILD_BYPRODUCTS ${HELIOPOS_THIRD_PARTY}/lib/libopenjp2.a
  EXCLUDE_FROM_ALL TRUE)
add_library(heliopos::openjp2 STATIC IMPORTED GLOBAL)
set_target_properties(heliopos::openjp2 PROPERTIES
  IMPORTED_LOCATION ${HELIOPOS_THIRD_PARTY}/lib/libopenjp2.a
  INTERFACE_INCLUDE_DIRECTORIES ${HELIOPOS_THIRD_PARTY}/include/openjpeg-2.5
  INTERFACE_COMPILE_DEFINITIONS OPJ_STATIC)
add_dependencies(heliopos::openjp2 openjpeg_source)
