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

# tarvik_speed_table(OUTPUT <file> [PARAMS <file>]
#     HOLDING <mNm> DETENT <mNm> STEP_ANGLE <degrees> FREQUENCY <Hz> TIME_CONSTANT <s>
#     PLATEAUS <count> [MICROSTEPS <count>] [MACRO <name>]
#     [FORMAT lines|c|c-ticks|tsv|csv|json] [DECIMAL_SEPARATOR <char>]
#     [TIMER_CLOCK <Hz> [PRESCALER <count>]]
#     [DECEL_TIME_CONSTANT <s> [DECEL_PLATEAUS <count>]]
#     [CHECK_WIDTH 16|32] [STRICT])
#
# Adds a custom command that writes the speed table tarvik-ramp computes to OUTPUT (relative to
# the current binary folder); a target that lists OUTPUT among its sources has the build make
# it. Each value is handed to tarvik-ramp as one argument, as written (an empty one too, so
# MACRO "" makes lines without a macro name), untouched by any shell. MICROSTEPS, MACRO and
# FORMAT default as in tarvik-ramp; DECIMAL_SEPARATOR defaults to "." rather than the locale's,
# so that a table does not depend on who builds it. The other keywords are tarvik-ramp's
# options of the same name. tarvik-ramp's warnings show in the build; with STRICT a warning
# fails it and leaves no table, as a fault does.
#
# PARAMS names a parameter file (a JSON output of tarvik-ramp or the window, or its
# "parameters" object alone; a relative path is taken from the current source folder) in place
# of the values, none of which is then required (HOLDING to PLATEAUS are, without it). Values listed as well override the file's, as
# options after --params do; the file's decimal separator stands unless DECIMAL_SEPARATOR is
# listed. The table is made again when the file changes.
function(tarvik_speed_table)
    set(keywords HOLDING DETENT STEP_ANGLE FREQUENCY TIME_CONSTANT PLATEAUS MICROSTEPS MACRO
        FORMAT DECIMAL_SEPARATOR TIMER_CLOCK PRESCALER DECEL_TIME_CONSTANT DECEL_PLATEAUS
        CHECK_WIDTH PARAMS)
    set(options --holding --detent --step-angle --frequency --time-constant --plateaus
        --microsteps --macro --format --decimal-separator --timer-clock --prescaler
        --decel-time-constant --decel-plateaus --check-width --params)
    cmake_parse_arguments(PARSE_ARGV 0 arg "STRICT" "OUTPUT;${keywords}" "")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tarvik_speed_table: unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(arg_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "tarvik_speed_table: no value for ${arg_KEYWORDS_MISSING_VALUES}")
    endif()
    # cmake_parse_arguments leaves a keyword given an empty value undefined, as if it were not
    # given at all; it was, and its value stands.
    set(next 1)
    while(next LESS ARGC)
        math(EXPR at "${next} - 1")
        list(FIND keywords "${ARGV${at}}" keyword)
        if(keyword GREATER -1 AND "${ARGV${next}}" STREQUAL "")
            set(arg_${ARGV${at}} "")
        endif()
        math(EXPR next "${next} + 1")
    endwhile()
    set(required OUTPUT)
    if(DEFINED arg_PARAMS)
        if(arg_PARAMS STREQUAL "")
            message(FATAL_ERROR "tarvik_speed_table: PARAMS names no file")
        endif()
        cmake_path(ABSOLUTE_PATH arg_PARAMS BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
    else()
        list(APPEND required HOLDING DETENT STEP_ANGLE FREQUENCY TIME_CONSTANT PLATEAUS)
    endif()
    foreach(keyword IN LISTS required)
        if(NOT DEFINED arg_${keyword})
            message(FATAL_ERROR "tarvik_speed_table: ${keyword} is required")
        endif()
    endforeach()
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
    foreach(keyword option IN ZIP_LISTS keywords options)
        if(DEFINED arg_${keyword} AND NOT keyword STREQUAL "PARAMS")
            _tarvik_append_argument(command "${option}=${arg_${keyword}}")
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
        list(APPEND depends "${arg_PARAMS}")
    endif()
    cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}" OUTPUT_VARIABLE shown)
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DTARVIK_RAMP=$<TARGET_FILE:Tarvik::tarvik-ramp>"
                "-DCOMMAND_FILE=${command_file}" "-DOUTPUT=${output}" -P "${runner}"
        DEPENDS ${depends}
        COMMENT "Computing the speed table ${shown}"
        VERBATIM)
endfunction()
