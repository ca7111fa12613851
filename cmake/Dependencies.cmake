# Third-party code: zlib, libpng and GoogleTest, each built or found for the active toolchain.

if(WIN32)
  # libpng for mingw is built into the build tree by tools/build-libpng-mingw.sh.
  set(QUELLAX_LIBPNG_PREFIX ${PROJECT_SOURCE_DIR}/build/deps/libpng-${CMAKE_SYSTEM_PROCESSOR} CACHE PATH "libpng built for mingw")
  list(APPEND CMAKE_FIND_ROOT_PATH ${QUELLAX_LIBPNG_PREFIX})
  set(PNG_ROOT /)
endif()
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

# GoogleTest from Debian's source package, compiled with this configuration's toolchain.
set(QUELLAX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUELLAX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
