# How the outputs name the tree's files: relative to the build folder, wherever the tree
# lies, so that two clones of one commit build the same programs. A full path in a program
# changes its size with the path's length, and what follows it moves: the fixed fuzz
# exploration compares addresses, and went elsewhere in a clone at a longer path.
#
# The compilers' prefix maps cover the debug information and __FILE__. The names are the
# ones the compiler cache's base folder gives the compiler (../../quellax/...), so a build
# reads the same with and without the cache, and with the build folder mapped to "." the
# debug information's relative names resolve from it. Of two maps that fit a path, clang 14
# applies the longer prefix and GCC the one given last: with the build folder's map last,
# both apply it to the paths in the build folder. The compiler cache hashes that a map is
# given but not its paths, so clones still share their objects.
set(quellax_tree_from_build "${CMAKE_SOURCE_DIR}")
cmake_path(RELATIVE_PATH quellax_tree_from_build BASE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(quellax_prefix_map -ffile-prefix-map)

# The sanitizers write into the program the file names the compiler was given, past the
# prefix maps (ASan's descriptions of the globals and of each module, UBSan's locations),
# and CMake gives every source file and include folder of the tree by its full path. So
# where they are built in, each compile runs through cmake/relative-sources.sh, before the
# compiler cache if there is one. Ninja runs every compile from the top build folder, which
# is what the relative names start from.
#
# There only the debug information's map is given. A test program's unity unit includes
# its files by their full paths, out of the launcher's reach, and the sanitizers' data
# keeps them. The compiler cache tells one clone's unit from another's by the preprocessed
# text, where only __FILE__ shows the path, so __FILE__ keeps it: mapped, it would let a
# clone take another's objects with the other's paths in them.
if((QUELLAX_SANITIZE OR QUELLAX_FUZZ) AND CMAKE_GENERATOR MATCHES "Ninja")
  foreach(lang C CXX)
    set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/relative-sources.sh
        ${CMAKE_SOURCE_DIR} ${quellax_tree_from_build} ${CMAKE_${lang}_COMPILER_LAUNCHER})
  endforeach()
  set(quellax_prefix_map -fdebug-prefix-map)
endif()
add_compile_options("${quellax_prefix_map}=${CMAKE_SOURCE_DIR}=${quellax_tree_from_build}"
                    "${quellax_prefix_map}=${CMAKE_BINARY_DIR}=.")
