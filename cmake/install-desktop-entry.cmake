# Run by cmake --install: writes the desktop entry with the installed paths
# (QUILLBECK_BINDIR, QUILLBECK_UNINSTALLER) from template to entry, with the
# action "Uninstall" only when the uninstaller is built.
if(QUILLBECK_SELF_UNINSTALL)
    set(QUILLBECK_ENTRY_ACTIONS "Actions=uninstall;\n")
    set(QUILLBECK_ENTRY_ACTION_GROUP "\n[Desktop Action uninstall]\nName=Uninstall\nExec=\"${QUILLBECK_UNINSTALLER}\"")
else()
    set(QUILLBECK_ENTRY_ACTIONS "")
    set(QUILLBECK_ENTRY_ACTION_GROUP "")
endif()
message(STATUS "Installing: ${entry}")
configure_file("${template}" "${entry}" @ONLY)
