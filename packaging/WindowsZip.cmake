# The Windows zip, cpack in the build folder of the windows preset: one folder holding
# tarvik-ramp.exe, the CMake package beside it (tarvik_speed_table, no Tarvik::ramp, which
# would need MPFR built for the firmware project's compiler too), the manual as text and the
# copyright notice.
include(CMakePackageConfigHelpers)

configure_file(cmake/TarvikConfigZip.cmake.in TarvikConfig.cmake @ONLY)
write_basic_package_version_file(TarvikConfigVersion.cmake COMPATIBILITY SameMajorVersion
    ARCH_INDEPENDENT)
install(FILES ${package_files} DESTINATION .)

# The manual page as plain text, with Windows line ends, for a reader without man: no
# hyphenation, which would break the option names.
configure_file(man/tarvik-ramp.1.in tarvik-ramp.1 @ONLY)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/tarvik-ramp.txt)
add_custom_command(OUTPUT ${manual}
    COMMAND sh -c "groff -t -man -Tutf8 -rHY=0 -Wbreak -P-cbou \"$0\" | sed 's/$/\\r/' > \"$1\""
        ${CMAKE_CURRENT_BINARY_DIR}/tarvik-ramp.1 ${manual}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/tarvik-ramp.1
    VERBATIM)
add_custom_target(manual_text ALL DEPENDS ${manual})
install(FILES ${manual} DESTINATION .)
install(FILES debian/copyright DESTINATION . RENAME copyright.txt)

set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VENDOR "Tarvik developers")
set(CPACK_PACKAGE_FILE_NAME tarvik-${PROJECT_VERSION}-windows-x64)
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
