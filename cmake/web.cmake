# The web preset: Debian's emscripten, and MPFR built for it by tools/build-cross-deps (which
# builds it once, when the cache lacks it).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{TARVIK_WEB_DEPS})
    set(TARVIK_WEB_DEPS "$ENV{TARVIK_WEB_DEPS}")
else()
    execute_process(
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/build-cross-deps web
        OUTPUT_VARIABLE TARVIK_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    # For the try_compile projects, which run this file again.
    set(ENV{TARVIK_WEB_DEPS} "${TARVIK_WEB_DEPS}")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${TARVIK_WEB_DEPS}")

# Header-only libraries of the host, found apart from the host's /usr/include, whose C headers
# must not stand before emscripten's.
set(tarvik_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(COPY /usr/include/nlohmann /usr/include/rapidjson DESTINATION ${tarvik_host_headers}/include)
file(COPY /usr/share/cmake/nlohmann_json DESTINATION ${tarvik_host_headers}/share/cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${tarvik_host_headers})

# emcc's JavaScript passes need Debian's acorn, which a node not Debian's does not look for.
set(tarvik_node_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${tarvik_node_env})
set(CMAKE_CXX_LINKER_LAUNCHER ${tarvik_node_env})

# The calculation reports faults by exceptions, which emscripten leaves off by default: those
# of WebAssembly itself, which every current browser and node run, where emscripten's own would
# call through JavaScript around every call that may throw (a tenth of a ramp's time).
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# The ramp links MPFR by name, as from the system's library folder. Binaryen inlines every
# function called from one place, whatever its size: the set-up and MPFR's rare paths would
# swell the hot functions they hang off (e^x above all), which the engine then compiles the
# slower for a long ramp and runs no faster. The engine allocates little but MPFR's working
# numbers, for which emscripten's small allocator does as well as its large one, which took
# longer to compile than its calls took to run.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc \
-sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=30 -L${TARVIK_WEB_DEPS}/lib")
