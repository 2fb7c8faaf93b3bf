# Appends `argument` to the script in `script_variable` as a bracket argument, with as many
# equals signs as it takes that no text of the argument closes it.
function(_tarvik_append_argument script_variable argument)
    set(equals "")
    while(TRUE)
        string(FIND "${argument}]${equals}]" "]${equals}]" closing)
        string(LENGTH "${argument}" length)
        if(closing EQUAL length)
            break()
        endif()
        string(APPEND equals "=")
    endwhile()
    set(${script_variable} "${${script_variable}}    [${equals}[${argument}]${equals}]\n"
        PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/TarvikInputKeys.cmake")

# tarvik_speed_table(OUTPUT <file> [PARAMS <file>]
#     HOLDING <mNm> DETENT <mNm> STEP_ANGLE <degrees> FREQUENCY <Hz> TIME_CONSTANT <s>
#     PLATEAUS <count> [MICROSTEPS <count>] [MACRO <name>]
#     [FORMAT lines|c|c-ticks|tsv|csv|json] [DECIMAL_SEPARATOR <char>]
#     [PROFILE exponential|linear|s-curve] [START_SPEED <Hz>] [ACCELERATION <Hz/s>]
#     [TIMER_CLOCK <Hz> [PRESCALER <count>|auto] [PRESCALERS <list>] [RELOAD period|top]]
#     [DECEL_TIME_CONSTANT <s>] [DECEL_PLATEAUS <count>] [STOP_SPEED <Hz>]
#     [DECEL_ACCELERATION <Hz/s>] [CHECK_WIDTH 16|32] [STRICT])
#
# Adds a custom command that writes the speed table tarvik-ramp computes to OUTPUT (relative to
# the current binary folder); a target that lists OUTPUT among its sources has the build make
# it. Every input of tarvik-ramp is a keyword: its option's name upper-cased, with '_' for '-'.
# Keywords and values alternate, so any text is a value, one that reads as a keyword or holds a
# semicolon included, and each is handed to tarvik-ramp as one argument, as written (an empty
# one too, so MACRO "" makes lines without a macro name), untouched by any shell. MICROSTEPS,
# MACRO and FORMAT default as in tarvik-ramp; DECIMAL_SEPARATOR defaults to "." rather than the
# locale's, so that a table does not depend on who builds it. tarvik-ramp's warnings show in
# the build; with STRICT a warning fails it and leaves no table, as a fault or a refused start
# speed or acceleration does.
#
# PARAMS names a parameter file (a JSON output of tarvik-ramp or the window, or its
# "parameters" object alone; a relative path is taken from the current source folder) in place
# of the values, none of which is then required (HOLDING to PLATEAUS are, without it). Values
# listed as well override the file's, as options after --params do; the file's decimal
# separator stands unless DECIMAL_SEPARATOR is listed. The table is made again when the file
# changes.
function(tarvik_speed_table)
    set(keywords OUTPUT PARAMS FORMAT)
    set(option_FORMAT --format)
    set(inputs)
    set(required)
    foreach(key IN LISTS _TARVIK_INPUT_KEYS)
        string(TOUPPER "${key}" keyword)
        string(REPLACE "-" "_" keyword "${keyword}")
        list(APPEND keywords ${keyword})
        list(APPEND inputs ${keyword})
        set(option_${keyword} "--${key}")
        if(key IN_LIST _TARVIK_REQUIRED_KEYS)
            list(APPEND required ${keyword})
        endif()
    endforeach()
    # Each argument read whole by its index: a list of them would split a value at a semicolon.
    set(at 0)
    while(at LESS ARGC)
        set(word "${ARGV${at}}")
        math(EXPR at "${at} + 1")
        if(word STREQUAL "STRICT")
            set(arg_STRICT TRUE)
            continue()
        endif()
        if(NOT word IN_LIST keywords)
            message(FATAL_ERROR "tarvik_speed_table: unexpected argument '${word}'")
        endif()
        if(NOT at LESS ARGC)
            message(FATAL_ERROR "tarvik_speed_table: no value for ${word}")
        endif()
        set(arg_${word} "${ARGV${at}}")
        math(EXPR at "${at} + 1")
    endwhile()
    if(NOT DEFINED arg_OUTPUT)
        message(FATAL_ERROR "tarvik_speed_table: OUTPUT is required")
    endif()
    if(DEFINED arg_PARAMS)
        if(arg_PARAMS STREQUAL "")
            message(FATAL_ERROR "tarvik_speed_table: PARAMS names no file")
        endif()
        cmake_path(ABSOLUTE_PATH arg_PARAMS BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    else()
        foreach(keyword IN LISTS required)
            if(NOT DEFINED arg_${keyword})
                message(FATAL_ERROR "tarvik_speed_table: ${keyword} is required")
            endif()
        endforeach()
    endif()
    cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
        OUTPUT_VARIABLE output)

    # The command lives in a script of its own: every value is a bracket argument there, which
    # neither the build tool's shell nor CMake's list splitting can take apart. The script is
    # rewritten only when a value changes, and the table depends on it. The default separator
    # comes first, so that a parameter file's own stands, and the file before the values listed.
    set(command "execute_process(COMMAND \"\${TARVIK_RAMP}\"\n")
    if(NOT DEFINED arg_DECIMAL_SEPARATOR)
        _tarvik_append_argument(command "--decimal-separator=.")
    endif()
    if(DEFINED arg_PARAMS)
        _tarvik_append_argument(command "--params=${arg_PARAMS}")
    endif()
    foreach(keyword IN LISTS inputs ITEMS FORMAT)
        if(DEFINED arg_${keyword})
            _tarvik_append_argument(command "${option_${keyword}}=${arg_${keyword}}")
        endif()
    endforeach()
    if(arg_STRICT)
        string(APPEND command "    --strict\n")
    endif()
    string(APPEND command
        "    OUTPUT_FILE \"\${partial}\" ERROR_VARIABLE error RESULT_VARIABLE status)\n")

    string(MD5 name "${output}")
    set(command_file "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/tarvik_speed_table/${name}.cmake")
    set(written "")
    if(EXISTS "${command_file}")
        file(READ "${command_file}" written)
    endif()
    if(NOT written STREQUAL command)
        file(WRITE "${command_file}" "${command}")
    endif()

    set(runner "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TarvikRunRamp.cmake")
    set(depends Tarvik::tarvik-ramp "${command_file}" "${runner}")
    if(DEFINED arg_PARAMS)
        string(FIND "${arg_PARAMS}" ";" semicolon)
        if(semicolon EQUAL -1)
            list(APPEND depends "${arg_PARAMS}")
        else()
            # A dependency's path cannot hold a semicolon, which splits lists: a copy stands in
            # for the file, made again, through a new configuration, when the file changes.
            set(stand_in "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/tarvik_speed_table/${name}.json")
            configure_file("${arg_PARAMS}" "${stand_in}" COPYONLY)
            list(APPEND depends "${stand_in}")
        endif()
    endif()
    cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}" OUTPUT_VARIABLE shown)
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DTARVIK_RAMP=$<TARGET_FILE:Tarvik::tarvik-ramp>"
                "-DCOMMAND_FILE=${command_file}" "-DOUTPUT=${output}" -P "${runner}"
        DEPENDS ${depends}
        COMMENT "Computing the speed table ${shown}"
        VERBATIM)
endfunction()
