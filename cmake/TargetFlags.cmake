# The code-generation flags a toolchain file names in QUELLAX_TARGET_FLAGS, applied as
# compile options on every configure. A toolchain's CMAKE_<LANG>_FLAGS_INIT fills the cache
# only when a tree is configured for the first time, so a flag added to it later would never
# reach a tree that already exists. Included by the project and, through
# CMAKE_PROJECT_INCLUDE, by the libpng build (tools/build-libpng-mingw.sh).
if(QUELLAX_TARGET_FLAGS)
  add_compile_options(${QUELLAX_TARGET_FLAGS})
endif()
