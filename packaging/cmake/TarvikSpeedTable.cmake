# tarvik_speed_table(OUTPUT <file>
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
function(tarvik_speed_table)
    set(keywords HOLDING DETENT STEP_ANGLE FREQUENCY TIME_CONSTANT PLATEAUS MICROSTEPS MACRO
        FORMAT DECIMAL_SEPARATOR TIMER_CLOCK PRESCALER DECEL_TIME_CONSTANT DECEL_PLATEAUS
        CHECK_WIDTH)
    set(options --holding --detent --step-angle --frequency --time-constant --plateaus
        --microsteps --macro --format --decimal-separator --timer-clock --prescaler
        --decel-time-constant --decel-plateaus --check-width)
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
    foreach(required IN ITEMS OUTPUT HOLDING DETENT STEP_ANGLE FREQUENCY TIME_CONSTANT PLATEAUS)
        if(NOT DEFINED arg_${required})
            message(FATAL_ERROR "tarvik_speed_table: ${required} is required")
        endif()
    endforeach()
    if(NOT DEFINED arg_DECIMAL_SEPARATOR)
        set(arg_DECIMAL_SEPARATOR ".")
    endif()
    cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
        OUTPUT_VARIABLE output)

    # The command lives in a script of its own: every value is a bracket argument there, which
    # neither the build tool's shell nor CMake's list splitting can take apart. The script is
    # rewritten only when a value changes, and the table depends on it.
    set(command "execute_process(COMMAND \"\${TARVIK_RAMP}\"\n")
    foreach(keyword option IN ZIP_LISTS keywords options)
        if(DEFINED arg_${keyword})
            set(argument "${option}=${arg_${keyword}}")
            set(equals "")
            while(TRUE)
                string(FIND "${argument}]${equals}]" "]${equals}]" closing)
                string(LENGTH "${argument}" length)
                if(closing EQUAL length)
                    break()
                endif()
                string(APPEND equals "=")
            endwhile()
            string(APPEND command "    [${equals}[${argument}]${equals}]\n")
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
    cmake_path(RELATIVE_PATH output BASE_DIRECTORY "${CMAKE_BINARY_DIR}" OUTPUT_VARIABLE shown)
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DTARVIK_RAMP=$<TARGET_FILE:Tarvik::tarvik-ramp>"
                "-DCOMMAND_FILE=${command_file}" "-DOUTPUT=${output}" -P "${runner}"
        DEPENDS Tarvik::tarvik-ramp "${command_file}" "${runner}"
        COMMENT "Computing the speed table ${shown}"
        VERBATIM)
endfunction()
