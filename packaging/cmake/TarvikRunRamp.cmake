# Runs the tarvik-ramp command written by tarvik_speed_table into COMMAND_FILE and puts the
# table into OUTPUT; on a fault, the build stops with tarvik-ramp's message and leaves no table,
# so that no half table is taken for a finished one.
cmake_minimum_required(VERSION 3.25)

set(partial "${OUTPUT}.partial")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
include("${COMMAND_FILE}")
if(NOT status EQUAL 0)
    file(REMOVE "${partial}" "${OUTPUT}")
    string(STRIP "${error}" error)
    message(FATAL_ERROR "tarvik-ramp could not compute ${OUTPUT}:\n${error}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
