# Runs the tarvik-ramp command written by tarvik_speed_table into COMMAND_FILE and puts the
# table into OUTPUT. Its warnings show in the build. On a fault, or a warning under --strict,
# the build stops with tarvik-ramp's messages and leaves no table, so that no half table, nor
# one its maker refused, is taken for a finished one.
cmake_minimum_required(VERSION 3.25)

set(partial "${OUTPUT}.partial")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
include("${COMMAND_FILE}")
string(STRIP "${error}" error)
if(NOT status EQUAL 0)
    file(REMOVE "${partial}" "${OUTPUT}")
    message(FATAL_ERROR "tarvik-ramp made no table ${OUTPUT}:\n${error}")
endif()
if(NOT error STREQUAL "")
    message(WARNING "tarvik-ramp warns of ${OUTPUT}:\n${error}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
